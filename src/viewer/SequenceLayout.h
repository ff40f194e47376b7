#pragma once
// Where the sequence pictures of modes Circle and Linear put things: the rows, each query's bar,
// the pieces of every hit on the query and on the genome with their colours, and the variant marks
// that fall inside a drawn piece. Plain computation; viewer/SequencePictures.h draws it, tests
// check it directly.
//
// Rows and query bars are placed in screen units (the square window shows -1 .. 1 both ways) and
// stay put whatever the zoom and pan. Query positions are 0-based edges: base q (1-based) spans
// q - 1 .. q. Genomic edges are 0-based too; the site's ends are site.start and site.end, which the
// scene shows at x = -0.5 and 0.5 (viewer/ViewerScene.h).

#include "align/BlastHit.h"
#include "formats/ViewerColours.h"
#include "site/CircleSet.h"

#include <cstddef>
#include <utility>
#include <vector>

namespace tallowby {

struct Rgb {
    float red = 0, green = 0, blue = 0;
};

// The colours of one piece: its top edge and its bottom edge (a vertical gradient between them).
struct PieceColours {
    Rgb top, bottom;
};

// The circle picture's head and tail colours (entry 0 of the sequence set: head top, head bottom,
// tail top, tail bottom) and the linear picture's (entry 1: top, bottom). A short entry gives grey.
[[nodiscard]] PieceColours HeadColours(const SeqColourSet& set);
[[nodiscard]] PieceColours TailColours(const SeqColourSet& set);
[[nodiscard]] PieceColours LinearColours(const SeqColourSet& set);

// One step lighter, component by component (0..1): below 175/255 by 0.15, otherwise by the factor
// 2 - sqrt(c); never above 1.
[[nodiscard]] float LightenUnitComponent(float component);
[[nodiscard]] PieceColours LightenedOnce(const PieceColours& colours);

// The rows of a picture of n queries: each takes 0.6 / n of the height from y = 0.8 down to 0.2; the
// title stands a fifth of a row above the first. With no rows the title stands where one row's would.
struct SequenceRows {
    double rowHeight = 0.6;  // rowH
    double titleY = 0.92;
    std::vector<double> tops;                                            // each row's bar top, in order
    [[nodiscard]] double BarHeight() const { return 0.05 * rowHeight; }  // A
};
[[nodiscard]] SequenceRows PlaceSequenceRows(size_t rowCount);

// A query drawn at 0.3 of the genome's scale, starting at screen x -0.92. A query of unknown length
// (0) has no bar and no query pieces: its positions cannot be placed.
struct QueryScale {
    int length = 0;
    double width = 0;  // qw
    [[nodiscard]] bool Known() const { return length > 0; }
    [[nodiscard]] double ScreenX(double edge) const { return edge / length * width - 0.92; }
};
[[nodiscard]] QueryScale QueryScaleOf(int queryLength, int siteLength);

// Where one hit is drawn: on the query from queryFrom to queryTo, on the genome from genomeFrom to
// genomeTo (edges as above).
struct PieceSpan {
    double queryFrom = 0, queryTo = 0;
    double genomeFrom = 0, genomeTo = 0;
};

struct SequencePiece {
    const BlastHit* hit = nullptr;  // points into the chain or circle the pieces were made from
    PieceSpan span;
    PieceColours colours;
};

// A circle's pieces: head hits in the head colours, then tail hits in the tail colours, each over its
// adjusted coordinates. The two junction pieces are cut at the junction on the query (moved by the
// query's shift) and reach the site's ends on the genome.
[[nodiscard]] std::vector<SequencePiece> CirclePieces(const CircleChain& circle, int shift, const SiteRange& site,
                                                      const SeqColourSet& colours);

// A chain's pieces over their adjusted coordinates, all in the linear colours, or, with gradient,
// each piece one step lighter than the one before.
[[nodiscard]] std::vector<SequencePiece> ChainPieces(const HitChain& chain, bool gradient, const SeqColourSet& colours);

// The variant marks of a hit that fall inside its drawn piece, as edges: a mismatch covers one base
// on the query or the genome, a genome gap run the bases of its text (cut to the piece), a query gap
// is a line between two query bases. Marks outside the piece (in the junction overlap that the
// other junction piece draws) are left out.
using EdgeSpan = std::pair<double, double>;
struct VariantMarkSpans {
    std::vector<EdgeSpan> genomeMismatches;
    std::vector<EdgeSpan> queryMismatches;
    std::vector<EdgeSpan> genomeGaps;
    std::vector<double> queryGapLines;
};
[[nodiscard]] VariantMarkSpans VariantMarksInPiece(const BlastHit& hit, const PieceSpan& piece);

}  // namespace tallowby
