/*
 * Lays out and draws the chromosome length chart. LayOutChromLengthChart turns the length list
 * into rows placed by column. DisplayChromLength draws each row's name, its optional length text
 * and a bar shaded in two colours. OpenChromLengthChart hands a copy of the input to the window,
 * whose callback draws the chart each time it runs while a current scene is found.
 */
#include "viewer/ChromLengthChart.h"

#include "viewer/ViewerFonts.h"
#include "viewer/ViewerWindow.h"

#include <GL/gl.h>

#include <algorithm>

namespace tallowby {

namespace {
// Rows run from y = 0.8 down in steps of 0.1, so row 32, the last of a column, stands at -2.4,
// just inside the projection's bottom at -2.5.
constexpr int kRowsPerColumn = 33;

// Where the names and bars of one column stand, and how wide the longest bar is.
struct ChartColumn {
    float nameX, barFrom, barWidth;
};

// The columns of a chart of n chromosomes.
std::vector<ChartColumn> ColumnsFor(size_t n) {
    // Up to 33 chromosomes get one full-width column, up to 66 get two half-width columns, and any
    // more get three columns with bars 0.35 wide.
    if (n <= kRowsPerColumn) return {{-0.75f, -0.5f, 1.0f}};
    if (n <= 2 * kRowsPerColumn) return {{-0.85f, -0.6f, 0.5f}, {0.15f, 0.4f, 0.5f}};
    return {{-0.9f, -0.7f, 0.35f}, {-0.3f, -0.1f, 0.35f}, {0.35f, 0.55f, 0.35f}};
}

// Black when the set has no CDS entry or that entry lacks colour `index` (three floats each).
// Index 0 colours the bar's top edge and index 1 its bottom.
void UseColour(const GeneColourSet& set, size_t index) {
    if (set.size() <= kGeneCds || set[kGeneCds].size() < (index + 1) * 3) {
        glColor3f(0, 0, 0);
        return;
    }
    const float* rgb = set[kGeneCds].data() + index * 3;
    glColor3f(rgb[0], rgb[1], rgb[2]);
}
}  // namespace

// Puts a comma before every group of three digits counted from the right, but never right after a
// minus sign: 1234567 gives "1,234,567 bp" and -123456 gives "-123,456 bp".
std::string ChromLengthLabel(int length) {
    const std::string digits = std::to_string(length);
    std::string grouped;
    for (size_t i = 0; i < digits.size(); ++i) {
        const size_t left = digits.size() - i;  // digits from here to the end
        if (i > 0 && left % 3 == 0 && digits[i - 1] != '-') grouped += ',';
        grouped += digits[i];
    }
    return grouped + " bp";
}

std::vector<ChromLengthRow> LayOutChromLengthChart(const ChromosomeLengthList& lengths) {
    int maxLength = 0;
    // maxLength starts at 0, so when no length is positive every share below is 0 rather than a
    // division by zero.
    for (const auto& pair : lengths) maxLength = std::max(maxLength, pair.second);
    const std::vector<ChartColumn> columns = ColumnsFor(lengths.size());
    std::vector<ChromLengthRow> rows;
    rows.reserve(lengths.size());
    for (size_t i = 0; i < lengths.size(); ++i) {
        // The last column takes every row beyond the others, running below the window past 99.
        const size_t column = std::min(i / kRowsPerColumn, columns.size() - 1);
        // In the last column the row keeps counting past 32: with three columns, chromosome 100 (i
        // = 100) lands in row 34 at y = -2.6.
        const size_t row = i - column * kRowsPerColumn;
        const ChartColumn& at = columns[column];
        // Example: lengths 100 and 50 in a single column give bars from -0.5 to 0.5 and from -0.5
        // to 0.0.
        const double share = maxLength > 0 ? static_cast<double>(lengths[i].second) / maxLength : 0.0;
        rows.push_back({lengths[i].first, at.nameX, at.barFrom, static_cast<float>(share * at.barWidth + at.barFrom),
                        static_cast<float>(0.8 - 0.1 * static_cast<double>(row))});
    }
    return rows;
}

void DisplayChromLength(const ViewerScene& scene, const ChromLengthViewerInput& input) {
    glClear(GL_COLOR_BUFFER_BIT);
    glShadeModel(GL_SMOOTH);
    const std::vector<ChromLengthRow> rows = LayOutChromLengthChart(input.lengths);
    for (size_t i = 0; i < rows.size(); ++i) {
        const ChromLengthRow& row = rows[i];
        DrawText(scene, 15, row.nameX, row.y, row.name);
        // In the gap above the bar, which is wide enough in every column layout.
        if (input.lengthLabels)
            DrawText(scene, 11, row.barFrom, row.y + 0.02f, ChromLengthLabel(input.lengths[i].second));
        // Each bar is a quad 0.02 high. The colour changes between the top and bottom vertex
        // pairs, and smooth shading blends it from top to bottom.
        glBegin(GL_QUADS);
        UseColour(input.colours, 0);
        glVertex2f(row.barFrom, row.y + 0.01f);
        glVertex2f(row.barTo, row.y + 0.01f);
        UseColour(input.colours, 1);
        glVertex2f(row.barTo, row.y - 0.01f);
        glVertex2f(row.barFrom, row.y - 0.01f);
        glEnd();
    }
    glFlush();
}

bool OpenChromLengthChart(const ChromLengthViewerInput& input) {
    // The input is captured by value, so the callback keeps its own copy after this call returns.
    return OpenChromLengthViewer([input] {
        if (const ViewerScene* scene = CurrentViewerScene()) DisplayChromLength(*scene, input);
    });
}

}  // namespace tallowby
