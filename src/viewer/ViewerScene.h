#pragma once
// What one viewer window draws from: its own scene, made when the window opens and kept with it
// until it closes (the window callbacks find it through freeglut's per-window data). Everything a
// picture needs is copied in: the site, the genes and parts with their names and strands, the
// linear format's switches and the colours. Opening another viewer, changing the format or loading
// another chromosome into the gene model never changes what an open window shows.
//
// Scene coordinates: with mid = (site.start + site.end) / 2 and L = site.end - site.start, genomic
// position p lies at x = (p - mid) / L, so the site spans x = -0.5 .. 0.5. Before any zoom the
// window shows x = -1 .. 1. A scene point (x, y) lands on the screen at
// (scaleX * (x + translateX), scaleY * y).

#include "align/BlastHit.h"
#include "formats/ViewerColours.h"
#include "genome/ChromosomeValues.h"
#include "site/SiteLocus.h"
#include "site/SitePipeline.h"

#include <map>
#include <string>
#include <vector>

namespace tallowby {

// Window sizes are never below this many pixels in either direction.
constexpr int kViewerMinimumSize = 680;

// What the structure window pictures: the site form's gene structures, or the rows under the
// sequence and expression layers.
enum class ViewerMode { Site, Circle, Linear, Express };

// The linear format's switches a window draws with.
struct LinearSwitches {
    bool singleColour = false;
    bool geneDirection = true;
    bool geneName = true;
    bool backgroundLines = false;
    bool coordinateAxis = false;
};

struct ViewerColourSets {
    GeneColourSet gene;
    SeqColourSet sequence;
};

// The expression tool's values that a window in mode Express draws above its genes.
struct ExpressionLayer {
    ExpressionValues linear;  // position -> value of the linear expression file
    ExpressionValues fusion;  // position -> value of the fusion (back-splice) expression file
};

// The chosen queries that a window in mode Circle or Linear draws above its genes: copies of the
// hits (adjusted coordinates and variant marks included) and of what the pictures need beside them.
struct SequenceLayer {
    std::vector<CircleChain> circles;           // mode Circle: one row each, in Draw ID order
    std::vector<HitChain> chains;               // mode Linear: one row each, in Draw ID order
    std::map<std::string, int> queryLengths;    // query id -> length of its sequence
    std::map<std::string, int> junctionShifts;  // query id -> its junction's shift at the site; absent: 0
    bool gradientLinearColour = false;          // mode Linear: each further piece of a chain drawn lighter
};

// Zoom, pan and size: what the arrow keys and the window manager change.
struct ViewerView {
    float scaleX = 1, scaleY = 1, scaleZ = 1;              // scaleX and scaleY always equal
    float translateX = 0, translateY = 0, translateZ = 0;  // only translateX ever changes
    float panOffset = 0;                                   // horizontal shift in screen units: scaleX * translateX
    // How far, in bases, the drawn genes reach left and right of the site middle.
    float leftExtent = 0, rightExtent = 0;
    int windowWidth = kViewerMinimumSize, windowHeight = kViewerMinimumSize;
};

struct ViewerScene {
    ViewerMode mode = ViewerMode::Site;
    SiteRange site;
    SiteLocus locus;           // the structure window's genes
    int chromosomeLength = 0;  // the position window's chromosome; 0 when its length is unknown
    LinearSwitches format;
    ViewerColourSets colours;
    ExpressionLayer expression;  // mode Express
    SequenceLayer sequences;     // modes Circle and Linear
    ViewerView view;
    float rangeLoX = 0;  // scene x of the leftmost drawn part, written by the axis
    // Pixel size -> first display list of that font in this window's GL context.
    std::map<int, unsigned> fontListBase;
    bool fontsReady = false;
};

// The site as the pictures see it: its middle and length, and the scene x of a position.
struct SiteGeometry {
    double mid = 0;
    int length = 1;
    double X(double position) const { return (position - mid) / length; }
};
[[nodiscard]] SiteGeometry GeometryOf(const SiteRange& site);

// The drawn parts' range, or the site itself when nothing is drawn (a chromosome without genes),
// so that the axis and the arrow keys still have something sensible to work on.
struct DrawnRange {
    int lo = 0, hi = 0;
};
[[nodiscard]] DrawnRange DrawnRangeOf(const ViewerScene& scene);

// Zoom and pan back to the start, window size 680 x 680, and the genes' reach from the drawn range.
void ResetView(ViewerScene& scene);

// What the viewer keeps for the whole run, outside any window: the help form's "Not show again",
// kept in memory until the program ends. ResetViewerRun() restores the start value (tests call it).
struct ViewerRunState {
    int viewerHelpSuppressed = 0;
};

}  // namespace tallowby
