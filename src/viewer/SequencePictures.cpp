/*
 * Draws the Circle and Linear sequence pictures. DrawCircleSequences and DrawLinearSequences each
 * turn the circles or chains of the scene's SequenceLayer into SequenceRows: the query id, its
 * strand, its scale and the pieces from the layout code. DrawSequenceRows then draws the title and
 * each row. For every piece it draws one box on the query bar and one on the genome, then that
 * piece's variant marks. Placement turns screen units into scene units under the current zoom and
 * pan, while genome boxes take their x from the site geometry. Every call is immediate-mode GL on
 * the current transform, and the rows end with a glFlush.
 */
#include "viewer/SequencePictures.h"

#include "base/Text.h"
#include "viewer/ViewerFonts.h"

#include <GL/gl.h>

#include <cmath>
#include <string>
#include <vector>

namespace tallowby {

namespace {
// Turns screen points into scene points under the window's zoom and pan, so that what is placed
// with them stays put on the screen; genome pieces keep their scene x and have their heights
// shrink with the zoom's 3/4 power.
struct Placement {
    // heightPower is scale^(1/4) * scale^(1/2) = scale^(3/4); at scale 16 that is 2 * 4 = 8, so a
    // genome height of 0.08 becomes 0.01 in the scene.
    explicit Placement(const ViewerScene& scene)
        : scale(scene.view.scaleX),
          translateX(scene.view.translateX),
          heightPower(std::sqrt(std::sqrt(scale)) * std::sqrt(scale)),
          site(GeometryOf(scene.site)) {}
    // Example: with scale 2 and translateX 0.1, screen x -0.92 becomes -0.46 - 0.1 = -0.56.
    double SceneX(double screenX) const { return screenX / scale - translateX; }
    // Only the scale is taken out of y, because the pan stored here is horizontal.
    double SceneY(double screenY) const { return screenY / scale; }
    double GenomeY(double y) const { return y / heightPower; }

    double scale, translateX, heightPower;
    // Maps genomic edges to scene x, so genome boxes move with pan and zoom instead of staying put
    // like the query bars.
    SiteGeometry site;
};

struct SequenceRow {
    std::string id;
    bool plusStrand = true;
    QueryScale query;
    std::vector<SequencePiece> pieces;
};

void UseColour(const Rgb& colour) { glColor3f(colour.red, colour.green, colour.blue); }

// A box from x0 to x1 and from yTop down to yBottom, its top edge in one colour and its bottom in
// another.
void ShadedBox(double x0, double x1, double yTop, double yBottom, const PieceColours& colours) {
    // The colour is set before each pair of vertices, so the two top corners take colours.top and
    // the two bottom corners colours.bottom; smooth shading blends them down the box.
    glBegin(GL_QUADS);
    UseColour(colours.top);
    glVertex2d(x0, yTop);
    glVertex2d(x1, yTop);
    UseColour(colours.bottom);
    glVertex2d(x1, yBottom);
    glVertex2d(x0, yBottom);
    glEnd();
}

void FlatBox(double x0, double x1, double yTop, double yBottom, const Rgb& colour) {
    ShadedBox(x0, x1, yTop, yBottom, {colour, colour});
}

void DrawQueryBar(const ViewerScene& scene, const Placement& at, const SequenceRow& row, double y, double barHeight) {
    // The bar's right end equals QueryScale::ScreenX(length), so pieces at the query's last edge
    // end flush with the bar.
    const double right = row.query.width - 0.92;
    FlatBox(at.SceneX(-0.92), at.SceneX(right), at.SceneY(y), at.SceneY(y - barHeight), {0.3f, 0.3f, 0.3f});
    // Puts the strand label half a bar below the top, lowered by a further 10 / windowHeight; at
    // windowHeight 800 that extra drop is 0.0125.
    const double strandY = y - 0.5 * barHeight - 0.5 * 20.0 / scene.view.windowHeight;
    DrawText(scene, 15, static_cast<float>(at.SceneX(right + 0.01)), static_cast<float>(at.SceneY(strandY)),
             row.plusStrand ? "(+)" : "(-)");
}

void DrawPiece(const ViewerScene& scene, const Placement& at, const SequenceRow& row, double y, double barHeight,
               const SequencePiece& piece) {
    const PieceSpan& span = piece.span;
    // The query box needs a known length, because ScreenX divides by the length and a length of 0
    // has no scale.
    if (row.query.Known())
        ShadedBox(at.SceneX(row.query.ScreenX(span.queryFrom)), at.SceneX(row.query.ScreenX(span.queryTo)),
                  at.SceneY(y), at.SceneY(y - barHeight), piece.colours);
    // The genome box is 1.5 bars tall and uses GenomeY rather than SceneY, so its height follows
    // the 3/4-power rule instead of staying fixed on screen.
    ShadedBox(at.site.X(span.genomeFrom), at.site.X(span.genomeTo), at.GenomeY(y), at.GenomeY(y - 1.5 * barHeight),
              piece.colours);
    // The marks go after both boxes so they paint over them.
    DrawVariantMarks(scene, y, barHeight, row.query, piece);
}

void DrawSequenceRows(const ViewerScene& scene, const std::vector<SequenceRow>& rows) {
    const Placement at(scene);
    // layout.tops has one entry per row, so the indices of tops and rows stay in step.
    const SequenceRows layout = PlaceSequenceRows(rows.size());
    const SiteRange& site = scene.site;
    DrawText(scene, 17, static_cast<float>(at.SceneX(-0.92)), static_cast<float>(at.SceneY(layout.titleY)),
             Format("Pos:%s:%d..%d", site.chrom.c_str(), site.start, site.end));
    const double barHeight = layout.BarHeight();
    for (size_t r = 0; r < rows.size(); ++r) {
        const SequenceRow& row = rows[r];
        const double y = layout.tops[r];
        // Each query id sits a fifth of a row above its bar top, as the title does above the first
        // row.
        DrawText(scene, 15, static_cast<float>(at.SceneX(-0.92)),
                 static_cast<float>(at.SceneY(y + 0.2 * layout.rowHeight)), row.id);
        if (row.query.Known()) DrawQueryBar(scene, at, row, y, barHeight);
        // Pieces are drawn even without a bar; DrawPiece then draws only their genome boxes.
        for (const SequencePiece& piece : row.pieces) DrawPiece(scene, at, row, y, barHeight, piece);
    }
    glFlush();
}

int LengthOf(const SequenceLayer& layer, const std::string& id) {
    // An id with no recorded length gives 0, which marks the query as unknown: no bar and no query
    // boxes.
    auto found = layer.queryLengths.find(id);
    return found == layer.queryLengths.end() ? 0 : found->second;
}

int ShiftOf(const SequenceLayer& layer, const std::string& id) {
    // An id with no recorded shift leaves the junction where the hits put it.
    auto found = layer.junctionShifts.find(id);
    return found == layer.junctionShifts.end() ? 0 : found->second;
}

// A row named by the query of its first hit.
SequenceRow RowOf(const ViewerScene& scene, const BlastHit& first, std::vector<SequencePiece> pieces) {
    // The query scale depends on the site length (end - start), so the same query is drawn wider
    // at a shorter site.
    const int siteLength = scene.site.end - scene.site.start;
    return {first.qseqid, first.plusStrand, QueryScaleOf(LengthOf(scene.sequences, first.qseqid), siteLength),
            std::move(pieces)};
}
}  // namespace

void DrawCircleSequences(const ViewerScene& scene) {
    const SequenceLayer& layer = scene.sequences;
    std::vector<SequenceRow> rows;
    for (const CircleChain& circle : layer.circles) {
        // The row takes its name, strand and shift from the first head hit, so a circle without
        // head hits is skipped.
        if (circle.headHits.empty()) continue;  // no query to name the row by
        const BlastHit& first = circle.headHits.front();
        // The shift is looked up by the first head hit's query id.
        rows.push_back(RowOf(scene, first,
                             CirclePieces(circle, ShiftOf(layer, first.qseqid), scene.site, scene.colours.sequence)));
    }
    DrawSequenceRows(scene, rows);
}

void DrawLinearSequences(const ViewerScene& scene) {
    const SequenceLayer& layer = scene.sequences;
    std::vector<SequenceRow> rows;
    for (const HitChain& chain : layer.chains) {
        // An empty chain has no first hit to name its row, so it is skipped.
        if (chain.empty()) continue;
        rows.push_back(
            RowOf(scene, chain.front(), ChainPieces(chain, layer.gradientLinearColour, scene.colours.sequence)));
    }
    DrawSequenceRows(scene, rows);
}

void DrawVariantMarks(const ViewerScene& scene, double rowTop, double barHeight, const QueryScale& query,
                      const SequencePiece& piece) {
    // A piece with no hit has no alignment to read marks from.
    if (!piece.hit) return;
    const Placement at(scene);
    const VariantMarkSpans marks = VariantMarksInPiece(*piece.hit, piece.span);
    // Genome marks cover the full height of the piece's genome box, from rowTop down 1.5 bars.
    const double genomeTop = at.GenomeY(rowTop), genomeBottom = at.GenomeY(rowTop - 1.5 * barHeight);
    const Rgb black{0, 0, 0}, white{1, 1, 1};
    for (const EdgeSpan& base : marks.genomeMismatches)
        FlatBox(at.site.X(base.first), at.site.X(base.second), genomeTop, genomeBottom, black);
    for (const EdgeSpan& run : marks.genomeGaps)
        FlatBox(at.site.X(run.first), at.site.X(run.second), genomeTop, genomeBottom, white);
    // Genome marks are drawn even when the query is unknown; query marks need its scale.
    if (!query.Known()) return;
    const double queryTop = at.SceneY(rowTop), queryBottom = at.SceneY(rowTop - barHeight);
    for (const EdgeSpan& base : marks.queryMismatches)
        FlatBox(at.SceneX(query.ScreenX(base.first)), at.SceneX(query.ScreenX(base.second)), queryTop, queryBottom,
                black);
    // Every query gap becomes a thin white vertical line across the bar at its edge, all inside
    // one GL_LINES batch.
    glLineWidth(0.1f);
    UseColour(white);
    glBegin(GL_LINES);
    for (double edge : marks.queryGapLines) {
        const double x = at.SceneX(query.ScreenX(edge));
        glVertex2d(x, queryTop);
        glVertex2d(x, queryBottom);
    }
    glEnd();
}

}  // namespace tallowby
