#pragma once
// The "Chrom Length" window's chart: one horizontal bar per chromosome, its name to the left, its
// length in proportion to the longest. Rows stand 0.1 apart from y = 0.8 down (the tall
// projection, y from -2.5 to 1); a column holds 33 rows, so 34 chromosomes make two columns and 67
// make three. More than 99 run below the window. The window shows no numbers; a picture exported
// for a paper (lengthLabels) writes each chromosome's length above the start of its bar.

#include "formats/ViewerColours.h"
#include "genome/ChromosomeValues.h"
#include "viewer/ViewerScene.h"

#include <string>
#include <vector>

namespace tallowby {

// What the window draws, copied when it opens: the database's list and the gene colours in force
// (the CDS pair shades each bar from top to bottom).
struct ChromLengthViewerInput {
    ChromosomeLengthList lengths;
    GeneColourSet colours;
    bool lengthLabels = false;
};

// A length as the chart writes it: "248,956,422 bp".
[[nodiscard]] std::string ChromLengthLabel(int length);

// One row of the chart, in scene coordinates.
struct ChromLengthRow {
    std::string name;
    float nameX = 0, barFrom = 0, barTo = 0, y = 0;
};

// The rows in list order. A list whose lengths are all 0 gives bars of no width.
[[nodiscard]] std::vector<ChromLengthRow> LayOutChromLengthChart(const ChromosomeLengthList& lengths);

// Draws the chart into the current "Chrom Length" window, whose scene holds the fonts.
void DisplayChromLength(const ViewerScene& scene, const ChromLengthViewerInput& input);

// Opens the "Chrom Length" window on the input; returns when it is closed. False when no window
// was opened (after a message).
bool OpenChromLengthChart(const ChromLengthViewerInput& input);

}  // namespace tallowby
