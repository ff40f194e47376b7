/*
 * Draws the structure window in a fixed order. DrawStructureScene first draws the axis, which also
 * turns on smoothing and clears the colour buffer, and stores the axis's range-low x in
 * scene.rangeLoX. It then adds a site label in the Site and Express modes, the transcript tracks,
 * and last the layer of the current mode. The geometry comes from AxisLayout and TrackLayout; this
 * file only turns it into GL calls. Colours are RGB triples in the scene's gene colour set, and a
 * missing triple gives black.
 */
#include "viewer/ViewerPictures.h"

#include "base/Text.h"
#include "formats/ViewerColours.h"
#include "viewer/AxisLayout.h"
#include "viewer/SequencePictures.h"
#include "viewer/TrackLayout.h"
#include "viewer/ViewerFonts.h"
#include "viewer/ViewerScene.h"

#include <GL/gl.h>

#include <cmath>
#include <string>

namespace tallowby {

namespace {
// Colour `index` (counted from 0) of a gene colour entry; black when the entry is short.
void UseColour(const GeneColourSet& set, GeneColourEntry entry, size_t index) {
    // Each entry is a flat list of RGB triples: colour 1 needs at least 6 floats. Both a missing
    // entry and a short one fall back to black.
    if (entry >= set.size() || set[entry].size() < (index + 1) * 3) {
        glColor3f(0, 0, 0);
        return;
    }
    const float* rgb = set[entry].data() + index * 3;
    glColor3f(rgb[0], rgb[1], rgb[2]);
}

void VerticalLine(double x, double fromY, double toY) {
    glBegin(GL_LINES);
    glVertex2d(x, fromY);
    glVertex2d(x, toY);
    glEnd();
}

// A box whose top edge takes colour `top` and bottom edge colour `bottom` of the entry; smooth
// shading turns it into a vertical gradient.
void ShadedBox(const GeneColourSet& set, GeneColourEntry entry, double xs, double xe, double yTop, double yBottom) {
    glBegin(GL_QUADS);
    UseColour(set, entry, 0);
    glVertex2d(xs, yTop);
    glVertex2d(xe, yTop);
    UseColour(set, entry, 1);
    glVertex2d(xe, yBottom);
    glVertex2d(xs, yBottom);
    glEnd();
}

// This clears the colour buffer, so it has to run first in a frame or it would wipe whatever had
// been drawn.
void StartSmoothDrawing() {
    glEnable(GL_POINT_SMOOTH);
    glHint(GL_POINT_SMOOTH_HINT, GL_NICEST);
    glEnable(GL_LINE_SMOOTH);
    glHint(GL_LINE_SMOOTH_HINT, GL_NICEST);
    glEnable(GL_POLYGON_SMOOTH);
    glHint(GL_POLYGON_SMOOTH_HINT, GL_NICEST);
    glClear(GL_COLOR_BUFFER_BIT);
    // Smooth shading is what turns the two-colour boxes here and in the sequence pictures into
    // gradients.
    glShadeModel(GL_SMOOTH);
}

void DrawSiteBand(const GeneColourSet& set) {
    UseColour(set, kGeneSiteBand, 0);
    // The band spans scene x -0.5 .. 0.5, which is exactly the site. Its fill is colour 0 of the
    // entry and its two edge lines are colour 1.
    glRectf(-0.5f, -800.0f, 0.5f, 800.0f);
    glLineWidth(0.5f);
    UseColour(set, kGeneSiteBand, 1);
    VerticalLine(0.5, 800, -800);
    VerticalLine(-0.5, 800, -800);
}

AxisInput AxisInputOf(const ViewerScene& scene) {
    const DrawnRange range = DrawnRangeOf(scene);
    AxisInput input;
    input.siteStart = scene.site.start;
    input.siteEnd = scene.site.end;
    input.rangeLo = range.lo;
    input.rangeHi = range.hi;
    input.scale = scene.view.scaleX;
    input.panOffset = scene.view.panOffset;
    input.mode = scene.mode;
    return input;
}
}  // namespace

// The return value is the axis's rangeLoX, which DrawStructureScene stores on the scene.
double DrawAxis(const ViewerScene& scene) {
    StartSmoothDrawing();
    DrawSiteBand(scene.colours.gene);
    const AxisLayout axis = ComputeAxisLayout(AxisInputOf(scene));
    const LinearSwitches& format = scene.format;
    const float s = scene.view.scaleX;
    for (const AxisTick& tick : axis.ticks) {
        if (format.backgroundLines) {
            glLineWidth(static_cast<float>(axis.tickLineWidth * 0.2));
            glColor3f(0.8f, 0.8f, 0.8f);
            // Dividing by s cancels the zoom, so background lines always reach from 0.8 down to -2
            // in screen height.
            VerticalLine(tick.x, 0.8 / s, -2.0 / s);
        }
        if (format.coordinateAxis && tick.labelled)
            DrawText(scene, axis.font, static_cast<float>(tick.x), static_cast<float>(axis.labelY),
                     std::to_string(tick.label));
        glLineWidth(static_cast<float>(axis.tickWidth));
        glColor3f(0.5f, 0.5f, 0.5f);
        // Each tick rises from the axis line to tickHeight / s, so it keeps the same screen height
        // at any zoom.
        VerticalLine(tick.x, axis.tickHeight / s, 0);
    }
    // The axis line thickens with zoom: width 4 at s 1, width 6 at s 2.
    glLineWidth((s + 1) * 2);
    glColor3f(0.3f, 0.3f, 0.3f);
    glBegin(GL_LINES);
    glVertex2d(axis.x0, 0);
    glVertex2d(axis.x0 + axis.axisLength, 0);
    glEnd();
    glFlush();
    return axis.rangeLoX;
}

void DrawUtrBox(const GeneColourSet& colours, double xs, double xe, double top, double height) {
    ShadedBox(colours, kGeneUtr, xs, xe, top, top - height);
    // The outline is drawn in colour 2 of the UTR entry with polygons in line mode. Fill mode is
    // restored afterwards, because later boxes expect filled polygons.
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    UseColour(colours, kGeneUtr, 2);
    glRectd(xs, top, xe, top - height);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
}

void DrawDirectionMark(const ViewerScene& scene, double x, bool plusStrand, double top, double height) {
    // The stroke length is divided by sqrt(s). A 3000-base site gives 0.03, so at s 4 the stroke
    // is 0.015.
    const double root = std::sqrt(static_cast<double>(scene.view.scaleX));
    const double d = DirectionHeadLength(scene.site.end - scene.site.start) / root;
    const double middle = top - height / 2;
    const double sign = plusStrand ? 1 : -1;
    // The slanted stroke ends in the upper part of the row for plus strands and the lower part for
    // minus; sign makes the mark point right or left.
    const double headY = plusStrand ? top - 0.2 * height : top - 0.8 * height;
    glLineWidth(static_cast<float>(0.25 * root));
    glColor3f(0.05f, 0.15f, 0.4f);
    glBegin(GL_LINES);
    glVertex2d(x, middle);
    glVertex2d(x + sign * d, middle);
    glVertex2d(x + sign * d, middle);
    glVertex2d(x + sign * d / 2, headY);
    glEnd();
}

void DrawTranscriptTracks(const ViewerScene& scene) {
    const float s = scene.view.scaleX;
    const bool siteMode = scene.mode == ViewerMode::Site;
    const GeneColourSet& colours = scene.colours.gene;
    // The line state the rows start from, as every picture of this window expects.
    glColor3f(0.3f, 0.5f, 0.95f);
    glLineWidth((s + 1) * 0.6f);
    // These sizes depend on the zoom, the site length and whether the mode is Site; the rows are
    // laid out with them.
    const TrackSizes sizes = ComputeTrackSizes(s, scene.site.end - scene.site.start, siteMode);
    TrackInput input;
    input.siteStart = scene.site.start;
    input.siteEnd = scene.site.end;
    input.scale = s;
    input.siteMode = siteMode;
    input.showDirection = scene.format.geneDirection;
    const double h = sizes.rowHeight;
    for (const TranscriptRow& row : ComputeTranscriptRows(scene.locus, input, sizes)) {
        // The name is drawn only when the row has parts, because nameX and nameY are set only
        // then.
        if (scene.format.geneName && row.hasParts)
            DrawText(scene, sizes.nameFont, static_cast<float>(row.nameX), static_cast<float>(row.nameY), row.name);
        for (const DirectionMark& mark : row.marks) DrawDirectionMark(scene, mark.x, mark.plusStrand, row.top, h);
        for (const PartBox& part : row.parts) {
            switch (part.type) {
                case kTypeCds:
                    ShadedBox(colours, kGeneCds, part.xs, part.xe, row.top, row.top - h);
                    break;
                case kTypeFivePrimeUtr:
                case kTypeThreePrimeUtr:
                case kTypeUtr:
                    DrawUtrBox(colours, part.xs, part.xe, row.top, h);
                    break;
                case kTypeIntron:
                    // An intron is a thin band over the middle fifth of the row (0.4 to 0.6 of its
                    // height down from the top).
                    ShadedBox(colours, kGeneIntron, part.xs, part.xe, row.top - 0.4 * h, row.top - 0.6 * h);
                    break;
                default:
                    break;  // exons, genes, mRNAs and unknown types have no box of their own
            }
        }
    }
    glFlush();
}

void DrawStructureScene(ViewerScene& scene) {
    scene.rangeLoX = static_cast<float>(DrawAxis(scene));
    // The label uses screen positions (-0.95, 0.5) turned into scene units by hand, so it keeps
    // its place on the screen under zoom and pan.
    if (scene.mode == ViewerMode::Site || scene.mode == ViewerMode::Express) {
        const SiteRange& site = scene.site;
        const std::string label = Format("%s:%d..%d", site.chrom.c_str(), site.start, site.end);
        const ViewerView& view = scene.view;
        DrawText(scene, 17, -0.95f / view.scaleX - view.translateX, 0.5f / view.scaleX, label);
    }
    // The sequence and expression views draw their own layers over these rows.
    DrawTranscriptTracks(scene);
    switch (scene.mode) {
        case ViewerMode::Circle:
            DrawCircleSequences(scene);
            break;
        case ViewerMode::Linear:
            DrawLinearSequences(scene);
            break;
        case ViewerMode::Express:
            DrawExpression(scene);
            break;
        // The Site mode has no layer beyond the axis and the tracks.
        case ViewerMode::Site:
            break;
    }
}

}  // namespace tallowby
