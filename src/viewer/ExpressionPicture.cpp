#include "viewer/ViewerPictures.h"

#include "base/Text.h"
#include "viewer/ViewerFonts.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace tallowby {

namespace {
// A bar over positions first..last, its right edge at last's scene x, from y0 up to y1.
void Bar(const SiteGeometry& site, int first, int last, double y0, double y1) {
    glRectd(site.X(first) - 1.0 / site.length, y0, site.X(last), y1);
}

void UseExpressionColour(const GeneColourSet& set) {
    if (set.size() > kGeneExpression && set[kGeneExpression].size() >= 3)
        glColor3f(set[kGeneExpression][0], set[kGeneExpression][1], set[kGeneExpression][2]);
    else
        glColor3f(0.2f, 0.2f, 1.0f);
}

// Positions first..last over which both files' values stay the same.
struct Stretch {
    int first = 0, last = 0;
    double linear = 0, fusion = 0;
};

std::vector<Stretch> Stretches(const ExpressionValues& linear, const ExpressionValues& fusion) {
    std::set<long long> bounds;  // where a run starts, or ends before
    for (const ExpressionValues* values : {&linear, &fusion})
        for (const auto& [first, run] : *values) {
            bounds.insert(first);
            bounds.insert(static_cast<long long>(run.last) + 1);
        }
    std::vector<Stretch> stretches;
    for (auto bound = bounds.begin(); bound != bounds.end() && std::next(bound) != bounds.end(); ++bound) {
        const int first = static_cast<int>(*bound);
        const Stretch stretch{first, static_cast<int>(*std::next(bound) - 1), ExpressionAt(linear, first),
                              ExpressionAt(fusion, first)};
        if (stretch.linear > 0 || stretch.fusion > 0) stretches.push_back(stretch);
    }
    return stretches;
}

std::string ScaleText(double value) {
    if (value == std::floor(value) && value < 9e18) return std::to_string(static_cast<long long>(value));
    return Format("%.3g", value);
}
}  // namespace

void DrawExpression(const ViewerScene& scene) {
    const std::vector<Stretch> stretches = Stretches(scene.expression.linear, scene.expression.fusion);
    double maxValue = 0;
    for (const Stretch& stretch : stretches) maxValue = std::max(maxValue, stretch.linear + stretch.fusion);
    if (maxValue <= 0) return;  // no positive sum: no scale to draw bars against

    const double s = scene.view.scaleX;
    const double base = 0.1 / s, root = std::sqrt(s);
    const double scale = maxValue / 0.8;
    auto height = [&](double value) { return value / scale / root; };
    const SiteGeometry site = GeometryOf(scene.site);

    glColor3f(0.5f, 0.5f, 0.5f);
    for (const Stretch& stretch : stretches)
        if (stretch.linear > 0) Bar(site, stretch.first, stretch.last, base, base + height(stretch.linear));
    UseExpressionColour(scene.colours.gene);
    for (const Stretch& stretch : stretches) {
        if (stretch.fusion <= 0) continue;
        // A fusion bar stands on the linear bar drawn at its position, or on the base line.
        const double below = std::max(stretch.linear, 0.0);
        Bar(site, stretch.first, stretch.last, base + height(below), base + height(below + stretch.fusion));
    }

    DrawText(scene, 15, static_cast<float>(0.5 + 0.03 / s), static_cast<float>(base + 0.79 / root),
             ScaleText(maxValue));
    glLineWidth(1);
    glColor3f(0.1f, 0.1f, 0.1f);
    glBegin(GL_LINES);
    glVertex2d(0.5, base + 0.8 / root);
    glVertex2d(0.5 + 0.02 / s, base + 0.8 / root);
    glEnd();
    glFlush();
}

}  // namespace tallowby
