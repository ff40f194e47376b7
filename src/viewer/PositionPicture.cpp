/*
 * Draws the position picture. The whole chromosome is a line from x = -0.8 to 0.8 with eleven
 * ticks, the site is a coloured band with edge lines, the ends are numbered 0 and the chromosome
 * length, and the site's name and range stand above.
 */
#include "viewer/ViewerPictures.h"

#include "base/Text.h"
#include "formats/ViewerColours.h"
#include "viewer/ViewerFonts.h"

#include <GL/gl.h>

#include <string>

namespace tallowby {

namespace {
void SiteBandColour(const GeneColourSet& set) {
    // The band takes the CDS colour of the gene colours: a narrow site must still stand out.
    if (set.size() > kGeneCds && set[kGeneCds].size() >= 3)
        glColor3f(set[kGeneCds][0], set[kGeneCds][1], set[kGeneCds][2]);
    else
        glColor3f(0.1f, 0.2f, 0.95f);
}

void VerticalLine(double x, double fromY, double toY) {
    glBegin(GL_LINES);
    glVertex2d(x, fromY);
    glVertex2d(x, toY);
    glEnd();
}
}  // namespace

void DrawPosition(const ViewerScene& scene) {
    const SiteRange& site = scene.site;
    const int length = scene.chromosomeLength;
    glClear(GL_COLOR_BUFFER_BIT);
    glShadeModel(GL_SMOOTH);
    // With a length of 0 or less the band would need a division by zero, so only the line, ticks
    // and labels are drawn.
    if (length > 0) {
        // A base's x is its share of the chromosome along the 1.6-wide line: start 50 on a length
        // of 200 gives 50 / 200 * 1.6 - 0.8 = -0.4.
        const double x1 = static_cast<double>(site.start) / length * 1.6 - 0.8;
        const double x2 = static_cast<double>(site.end) / length * 1.6 - 0.8;
        SiteBandColour(scene.colours.gene);
        glRectd(x1, -0.5, x2, 0.5);
        glLineWidth(0.5f);
        glColor3f(0.6f, 0.5f, 0.5f);
        VerticalLine(x1, 0.5, -0.5);
        VerticalLine(x2, 0.5, -0.5);
    }
    // i * 0.08 - 0.8 puts the ticks 0.16 apart, a tenth of the line, from -0.8 to 0.8.
    for (int i = 0; i <= 20; i += 2) {
        glLineWidth(1.2f);
        glColor3f(0.5f, 0.5f, 0.5f);
        VerticalLine(i * 0.08 - 0.8, 0.025, 0);
    }
    glLineWidth(4);
    glColor3f(0.3f, 0.3f, 0.3f);
    glBegin(GL_LINES);
    glVertex2d(-0.8, 0);
    glVertex2d(0.8, 0);
    glEnd();
    glFlush();
    DrawText(scene, 15, -0.8f, -0.1f, "0");
    DrawText(scene, 15, 0.75f, -0.1f, std::to_string(length));
    DrawText(scene, 18, -0.85f, 0.6f, Format("%s:%d..%d", site.chrom.c_str(), site.start, site.end));
}

}  // namespace tallowby
