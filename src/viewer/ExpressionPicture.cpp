#include "viewer/ViewerPictures.h"

#include "viewer/ViewerFonts.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

namespace tallowby {

namespace {
// A bar one base wide ending at the position's scene x, from y0 up to y1.
void Bar(const SiteGeometry& site, int position, double y0, double y1) {
    const double x = site.X(position);
    glRectd(x - 1.0 / site.length, y0, x, y1);
}

void UseExpressionColour(const GeneColourSet& set) {
    if (set.size() > kGeneExpression && set[kGeneExpression].size() >= 3)
        glColor3f(set[kGeneExpression][0], set[kGeneExpression][1], set[kGeneExpression][2]);
    else
        glColor3f(0.2f, 0.2f, 1.0f);
}
}  // namespace

void DrawExpression(const ViewerScene& scene) {
    const ExpressionValues& linear = scene.expression.linear;
    const ExpressionValues& fusion = scene.expression.fusion;
    std::map<int, double> total;
    for (const auto& [position, value] : linear) total[position] += value;
    for (const auto& [position, value] : fusion) total[position] += value;
    double maxValue = 0;
    for (const auto& entry : total) maxValue = std::max(maxValue, entry.second);
    if (maxValue <= 0) return;  // no positive sum: no scale to draw bars against

    const double s = scene.view.scaleX;
    const double base = 0.1 / s, root = std::sqrt(s);
    const double scale = maxValue / 0.8;
    auto height = [&](double value) { return value / scale / root; };
    const SiteGeometry site = GeometryOf(scene.site);

    glColor3f(0.5f, 0.5f, 0.5f);
    for (const auto& [position, value] : linear)
        if (value > 0) Bar(site, position, base, base + height(value));
    UseExpressionColour(scene.colours.gene);
    for (const auto& [position, value] : fusion) {
        if (value <= 0) continue;
        auto found = linear.find(position);
        // A fusion bar stands on the linear bar drawn at its position, or on the base line.
        const double below = found != linear.end() && found->second > 0 ? found->second : 0.0;
        Bar(site, position, base + height(below), base + height(below + value));
    }

    DrawText(scene, 15, static_cast<float>(0.5 + 0.03 / s), static_cast<float>(base + 0.79 / root),
             std::to_string(static_cast<long long>(maxValue)));
    glLineWidth(1);
    glColor3f(0.1f, 0.1f, 0.1f);
    glBegin(GL_LINES);
    glVertex2d(0.5, base + 0.8 / root);
    glVertex2d(0.5 + 0.02 / s, base + 0.8 / root);
    glEnd();
    glFlush();
}

}  // namespace tallowby
