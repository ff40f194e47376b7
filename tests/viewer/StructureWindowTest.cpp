// The "Linear Struct" window on a real X display: its picture read back pixel by pixel over the
// small model of ViewerTestSupport.h (window 680 x 680, tall projection in mode Site: x -1..1,
// y -2.5..1).

#include "ViewerTestSupport.h"

#include "viewer/BmpExport.h"
#include "viewer/GlutStart.h"
#include "viewer/ViewerFonts.h"
#include "viewer/ViewerScene.h"
#include "viewer/ViewerWindow.h"

#include <GL/freeglut.h>
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <functional>

namespace tallowby::test {
namespace {

// Bottom of the Site-mode projection and the default bottom for Py; the other modes end at -1, as
// the mode test below checks.
constexpr double kTall = -2.5;
// Side of the window in pixels for both width and height, as the first test asserts.
constexpr int kSize = 680;

// The colours that pixels are compared with, each check giving its own tolerance; white is
// compared exactly in most places.
const Colour kWhite{255, 255, 255};
const Colour kBandFill = Scaled(0.7, 0.8, 0.95);
const Colour kBandBorder = Scaled(0.6, 0.7, 0.85);
const Colour kCdsTop = Scaled(0.1, 0.2, 0.95);
const Colour kCdsBottom = Scaled(0.01, 0.08, 0.45);
const Colour kIntron = Scaled(0.5, 0.5, 0.68);
const Colour kUtrOutline = Scaled(0.1, 0.2, 0.5);
const Colour kMark = Scaled(0.05, 0.15, 0.4);
const Colour kAxisLine = Scaled(0.3, 0.3, 0.3);
const Colour kTick = Scaled(0.5, 0.5, 0.5);
const Colour kBackgroundLine = Scaled(0.8, 0.8, 0.8);

// Scene x of a position of the model's site chrT:10000-11000.
double X(int position) { return (position - 10500) / 1000.0; }

// Maps a scene x in -1..1 to a pixel column of the kSize-wide window.
int Px(double sceneX) { return PixelX(sceneX, kSize); }
// Maps a scene y to a pixel row, given the projection's bottom; pass -1 for modes other than Site.
// Rows count upward, so top+2 lies above a box and bottom-2 below it.
int Py(double sceneY, double bottom = kTall) { return PixelY(sceneY, kSize, bottom); }

// Whether any pixel of the box [x0, x1] x [y0, y1] (pixels, inclusive) satisfies the test.
bool AnyPixel(const BgrImage& image, int x0, int x1, int y0, int y1, const std::function<bool(const Colour&)>& test) {
    // Rows are the outer loop and columns the inner, both inclusive. If x0 > x1 or y0 > y1 nothing
    // is tested.
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            if (test(PixelAt(image, x, y))) return true;
    // An empty box, or one with no matching pixel, yields false.
    return false;
}
// The tolerance is handed to Near for each pixel; 8 unless given.
bool AnyNear(const BgrImage& image, int x0, int x1, int y0, int y1, const Colour& colour, int tolerance = 8) {
    return AnyPixel(image, x0, x1, y0, y1, [&](const Colour& c) { return Near(c, colour, tolerance); });
}
// Counts a pixel as dark when its three channels sum below 120, which black text meets and the
// pale band and white do not.
bool AnyDark(const BgrImage& image, int x0, int x1, int y0, int y1) {
    return AnyPixel(image, x0, x1, y0, y1, [](const Colour& c) { return c.red + c.green + c.blue < 120; });
}

// The picture is read inside the callback, which WithStructureViewer calls with the window's id,
// and is returned after that call ends. If the callback never runs, the image stays
// default-constructed.
BgrImage PictureOf(const StructureViewerInput& input) {
    BgrImage picture;
    WithStructureViewer(input, [&](int) { picture = ReadWindowPicture(); });
    return picture;
}
// The small model in the given mode, with its other settings left as SmallModelInput makes them.
BgrImage PictureOf(ViewerMode mode) { return PictureOf(SmallModelInput(mode)); }

// The do/while(0) makes the macro a single statement, so it can follow a for without braces. On
// failure it reports the coordinates and both colours.
#define EXPECT_COLOUR(image, x, y, colour, tolerance)                                                      \
    do {                                                                                                   \
        const Colour seen_ = PixelAt(image, x, y);                                                         \
        EXPECT_TRUE(Near(seen_, colour, tolerance))                                                        \
            << "pixel " << (x) << "," << (y) << " is " << Describe(seen_) << ", not " << Describe(colour); \
    } while (0)

using StructureWindowTest = ViewerTest;

// Site positions 10000 and 11000 map through X to -0.5 and 0.5, so the band spans the window's
// middle half. The band is white outside that span.
TEST_F(StructureWindowTest, SiteBandFillsTheSiteWithItsBorderAtBothEnds) {
    const BgrImage picture = PictureOf(ViewerMode::Site);
    ASSERT_EQ(picture.width, kSize);
    ASSERT_EQ(picture.height, kSize);
    const int above = Py(0.7);  // above the label and the rows
    EXPECT_COLOUR(picture, Px(0.0), above, kBandFill, 3);
    // Near the projection's bottom, at -2.3, the band still shows, so it runs the full height.
    EXPECT_COLOUR(picture, Px(-0.45), Py(-2.3), kBandFill, 3);
    EXPECT_COLOUR(picture, Px(0.7), above, kWhite, 0);
    EXPECT_COLOUR(picture, Px(-0.7), above, kWhite, 0);
    // Two columns are searched, Px(edge)-1 and Px(edge), because the one-pixel border may land on
    // either side of the edge's column.
    for (double edge : {-0.5, 0.5})
        EXPECT_TRUE(AnyNear(picture, Px(edge) - 1, Px(edge), above, above, kBandBorder, 3)) << "border at " << edge;
}

// X(10300) is -0.2, inside the band.
TEST_F(StructureWindowTest, CdsBoxIsAVerticalGradientFromItsTopColourToItsBottomColour) {
    const BgrImage picture = PictureOf(ViewerMode::Site);
    // T1's second CDS piece, row one: top y -0.3, height 0.09.
    const int x = Px(X(10300));
    const double top = Py(-0.3), bottom = Py(-0.39);
    auto expected = [&](int row) {
        // t is the row centre's distance above the box bottom divided by the box height, both in
        // pixels: the bottom is 2.11/3.5*680 ≈ 409.94 and the height is 0.09/3.5*680 ≈ 17.49. A
        // row at 418 gives t ≈ 0.49, about halfway from kCdsBottom to kCdsTop. Each channel is
        // truncated to an int.
        const double t = (row + 0.5 - ((-0.39 - kTall) / (1 - kTall) * kSize)) / (0.09 / (1 - kTall) * kSize);
        return Colour{static_cast<int>(kCdsBottom.red + (kCdsTop.red - kCdsBottom.red) * t),
                      static_cast<int>(kCdsBottom.green + (kCdsTop.green - kCdsBottom.green) * t),
                      static_cast<int>(kCdsBottom.blue + (kCdsTop.blue - kCdsBottom.blue) * t)};
    };
    // Checks one row inside the top edge, one inside the bottom edge and the middle row.
    for (int row : {static_cast<int>(top) - 1, static_cast<int>(bottom) + 1, static_cast<int>((top + bottom) / 2)})
        EXPECT_COLOUR(picture, x, row, expected(row), 6);
    // Just outside the box the band shows again.
    EXPECT_COLOUR(picture, x, static_cast<int>(top) + 2, kBandFill, 3);
    EXPECT_COLOUR(picture, x, static_cast<int>(bottom) - 2, kBandFill, 3);
}

// X(10050) is -0.45, inside the band.
TEST_F(StructureWindowTest, IntronIsAThinBarThroughTheRowMiddle) {
    const BgrImage picture = PictureOf(ViewerMode::Site);
    const int x = Px(X(10050));  // inside T1's intron 9900-10100, inside the band
    // -0.345 is the middle of row one, whose top is -0.3 and height 0.09.
    EXPECT_COLOUR(picture, x, Py(-0.345), kIntron, 3);
    // 0.04 scene units above and below the middle the band shows, so the bar is thinner than about
    // 8 pixels each way.
    EXPECT_COLOUR(picture, x, Py(-0.305), kBandFill, 3);
    EXPECT_COLOUR(picture, x, Py(-0.385), kBandFill, 3);
    // X(9920) is -0.58, left of the band, so only white surrounds the bar here.
    const int outside = Px(X(9920));  // the same bar left of the band, over white
    EXPECT_COLOUR(picture, outside, Py(-0.345), kIntron, 3);
    EXPECT_COLOUR(picture, outside, Py(-0.31), kWhite, 0);
}

TEST_F(StructureWindowTest, UtrBoxIsShadedAndOutlined) {
    const BgrImage picture = PictureOf(ViewerMode::Site);
    // T2's five_prime_UTR 11200-11400 (x 0.7 .. 0.9), right of the band.
    const int middle = Px(X(11300));
    // Two rows below the box top the shade is near white. Two rows above the bottom it is a bluish
    // grey, so the shading darkens downward. Both use loose tolerances.
    EXPECT_TRUE(Near(PixelAt(picture, middle, Py(-0.3) - 2), Scaled(1, 1, 1), 12));
    EXPECT_TRUE(Near(PixelAt(picture, middle, Py(-0.39) + 2), Scaled(0.65, 0.65, 0.85), 14));
    const int row = Py(-0.345);
    // The side outlines are searched over three columns at x 0.7 and 0.9 on the row's middle line.
    EXPECT_TRUE(AnyNear(picture, Px(0.7) - 1, Px(0.7) + 1, row, row, kUtrOutline, 6)) << "left outline";
    EXPECT_TRUE(AnyNear(picture, Px(0.9) - 1, Px(0.9) + 1, row, row, kUtrOutline, 6)) << "right outline";
    EXPECT_TRUE(AnyNear(picture, middle, middle, Py(-0.3) - 1, Py(-0.3) + 1, kUtrOutline, 6)) << "top outline";
}

TEST_F(StructureWindowTest, DirectionMarksLeaveTheThreePrimeEndWithTheirHeadOnTheStrandsSide) {
    const BgrImage picture = PictureOf(ViewerMode::Site);
    // The rows above and below lie 0.027 scene units from the row middle. A tolerance of 30
    // accepts pixels that only approach the mark colour.
    const int middle = Py(-0.345), above = Py(-0.318), below = Py(-0.372);
    // T1 (+) ends at x -0.05: the stroke runs right to 0.01, the head comes back above it.
    EXPECT_TRUE(AnyNear(picture, Px(-0.04), Px(0.0), middle - 1, middle + 1, kMark, 30)) << "'+' stroke";
    // The head is searched from two rows above the middle up to the above row.
    EXPECT_TRUE(AnyNear(picture, Px(-0.02), Px(0.01), middle + 2, above, kMark, 30)) << "'+' head";
    // Between the below row and three rows under the middle there must be no mark pixel.
    EXPECT_FALSE(AnyNear(picture, Px(-0.04), Px(0.01), below, middle - 3, kMark, 30)) << "'+' has nothing below";
    // T2 (-) starts at x 0.15: the stroke runs left to 0.09, the head comes back below it.
    EXPECT_TRUE(AnyNear(picture, Px(0.1), Px(0.14), middle - 1, middle + 1, kMark, 30)) << "'-' stroke";
    EXPECT_TRUE(AnyNear(picture, Px(0.09), Px(0.12), below, middle - 2, kMark, 30)) << "'-' head";
    EXPECT_FALSE(AnyNear(picture, Px(0.09), Px(0.14), middle + 3, above, kMark, 30)) << "'-' has nothing above";
    // Nothing on the other end of either transcript.
    EXPECT_FALSE(AnyNear(picture, Px(-0.98), Px(-0.91), below, above, kMark, 30));
    EXPECT_FALSE(AnyNear(picture, Px(0.91), Px(0.98), below, above, kMark, 30));
}

TEST_F(StructureWindowTest, ExonAndUnknownPartsDrawNoBoxAndSwitchedOffMarksAndNamesAreGone) {
    const BgrImage withMarks = PictureOf(ViewerMode::Site);
    // T3, row two (top -0.57): an exon 9600-9700 and an unknown part 9700-9800 (x -0.9 .. -0.7).
    const int x0 = Px(-0.89), x1 = Px(-0.71), y0 = Py(-0.655), y1 = Py(-0.575);
    // Every pixel of this box must be exactly white. The box lies left of the band, so any drawn
    // box would show.
    EXPECT_FALSE(AnyPixel(withMarks, x0, x1, y0, y1, [](const Colour& c) { return !Near(c, kWhite, 0); }));
    // Its direction mark still leaves its end at x -0.7, and its name stands above the row.
    EXPECT_TRUE(AnyNear(withMarks, Px(-0.69), Px(-0.65), Py(-0.615) - 1, Py(-0.615) + 1, kMark, 30));
    // The name is searched 0.054 above the row top, over 13 rows.
    const int nameRow = Py(-0.57 + 0.054);
    EXPECT_TRUE(AnyDark(withMarks, Px(-0.9), Px(-0.8), nameRow, nameRow + 12));

    // The default-mode model with direction marks and names switched off.
    StructureViewerInput switchedOff = SmallModelInput();
    switchedOff.format.geneDirection = false;
    switchedOff.format.geneName = false;
    const BgrImage bare = PictureOf(switchedOff);
    // T3's mark, its name and T1's stroke are all gone.
    EXPECT_FALSE(AnyNear(bare, Px(-0.69), Px(-0.65), Py(-0.615) - 1, Py(-0.615) + 1, kMark, 30));
    EXPECT_FALSE(AnyDark(bare, Px(-0.9), Px(-0.8), nameRow, nameRow + 12));
    EXPECT_FALSE(AnyNear(bare, Px(-0.04), Px(0.0), Py(-0.345) - 1, Py(-0.345) + 1, kMark, 30));
}

TEST_F(StructureWindowTest, BackgroundLinesAndAxisNumbersFollowTheirSwitches) {
    // Ticks every 500 bases from 9600: x -0.9, -0.4, 0.1, 0.6; the one at 0.6 stands over white.
    const int tick = Px(0.6);
    // The background line is looked for high up at 0.7, the number at 0.12 and the tick at 0.02,
    // just above the axis at 0.
    const int lineRow = Py(0.7), numberRow = Py(0.12), tickRow = Py(0.02);
    const BgrImage plain = PictureOf(ViewerMode::Site);
    EXPECT_FALSE(AnyNear(plain, tick - 1, tick + 1, lineRow, lineRow, kBackgroundLine, 3));
    // The number is searched in the 41 columns right of the tick and 13 rows up from the number
    // row.
    EXPECT_FALSE(AnyDark(plain, tick, tick + 40, numberRow, numberRow + 12));
    EXPECT_TRUE(AnyNear(plain, tick - 1, tick + 1, tickRow, tickRow, kTick, 6)) << "the tick is always drawn";
    EXPECT_TRUE(AnyNear(plain, Px(0.75), Px(0.75), Py(0.0) - 2, Py(0.0) + 2, kAxisLine, 4)) << "axis line";

    StructureViewerInput switchedOn = SmallModelInput();
    switchedOn.format.backgroundLines = true;
    switchedOn.format.coordinateAxis = true;
    const BgrImage marked = PictureOf(switchedOn);
    EXPECT_TRUE(AnyNear(marked, tick - 1, tick + 1, lineRow, lineRow, kBackgroundLine, 3));
    // The background line also shows near the bottom at -1.9, so it runs the full height through
    // the tick.
    EXPECT_TRUE(AnyNear(marked, tick - 1, tick + 1, Py(-1.9), Py(-1.9), kBackgroundLine, 3));
    EXPECT_TRUE(AnyDark(marked, tick, tick + 40, numberRow, numberRow + 12)) << "the number 11100";
    // x 0.75 lies between ticks, where no background line is drawn.
    EXPECT_FALSE(AnyNear(marked, Px(0.75), Px(0.75), lineRow, lineRow, kBackgroundLine, 3)) << "between ticks";
}

TEST_F(StructureWindowTest, SiteModeReachesDownToMinusTwoPointFiveAndTheOthersToMinusOne) {
    struct Case {
        ViewerMode mode;
        double bottom;
        bool label;
    } cases[] = {{ViewerMode::Site, kTall, true},
                 {ViewerMode::Linear, -1, false},
                 {ViewerMode::Circle, -1, false},
                 {ViewerMode::Express, -1, true}};
    for (const Case& c : cases) {
        const BgrImage picture = PictureOf(c.mode);
        // The axis and the label rows depend on each mode's bottom.
        const int axisRow = Py(0.0, c.bottom);
        // The mode is cast to int only to name the failing case in messages.
        const int mode = static_cast<int>(c.mode);
        EXPECT_TRUE(AnyNear(picture, Px(0.75), Px(0.75), axisRow - 1, axisRow + 1, kAxisLine, 4)) << mode;
        const int labelRow = Py(0.5, c.bottom);
        // Site and Express draw a label near x -0.95..-0.7 at y 0.5; Linear and Circle draw none.
        EXPECT_EQ(AnyDark(picture, Px(-0.95), Px(-0.7), labelRow, labelRow + 14), c.label) << mode;
    }
}

TEST_F(StructureWindowTest, ArrowKeysZoomAndPanTheRealWindow) {
    WithStructureViewer(SmallModelInput(), [&](int) {
        // Genes reach 900 bases either side; one press to the right shows them up to x 0.8.
        OnViewerSpecialKey(GLUT_KEY_RIGHT, 0, 0);
        OnViewerSpecialKey(GLUT_KEY_RIGHT, 0, 0);
        // The reference follows the live scene, so it shows the effect of later key presses.
        const ViewerView& view = CurrentScene().view;
        // After two presses to the right the offset is -0.1.
        EXPECT_FLOAT_EQ(view.panOffset, -0.1f);
        const BgrImage panned = ReadWindowPicture();
        // PixelX with the view gives the panned column of scene 0.5.
        const int border = PixelX(0.5, kSize, view);
        EXPECT_TRUE(AnyNear(panned, border - 1, border, Py(0.7), Py(0.7), kBandBorder, 3));
        // The old border stood 34 pixels further right (0.1 × 340 pixels per scene unit), and that
        // spot is now white.
        EXPECT_COLOUR(panned, border - 1 + 34, Py(0.7), kWhite, 0);  // the old border place

        // Twenty-six presses leave scaleX between 10 and 11.
        for (int press = 0; press < 26; ++press) OnViewerSpecialKey(GLUT_KEY_UP, 0, 0);
        EXPECT_GT(view.scaleX, 10);
        EXPECT_LT(view.scaleX, 11);
        const BgrImage zoomed = ReadWindowPicture();
        // Opposite corners both show band fill.
        EXPECT_COLOUR(zoomed, 20, 660, kBandFill, 3);  // the band now covers the whole window
        EXPECT_COLOUR(zoomed, 660, 20, kBandFill, 3);
    });
}

TEST_F(StructureWindowTest, WindowsSmallerThanTheFloorAreRaisedBackToIt) {
    // Polls up to 200 times, 10 ms apart, serving GLUT events before each check.
    auto waitForSize = [](int width, int height) {
        for (int i = 0; i < 200; ++i) {
            ServeGlutEvents();
            if (glutGet(GLUT_WINDOW_WIDTH) == width && glutGet(GLUT_WINDOW_HEIGHT) == height) return true;
            usleep(10000);
        }
        return false;
    };
    WithStructureViewer(SmallModelInput(), [&](int) {
        const ViewerView& view = CurrentScene().view;
        // A width below 680 comes back as 680; the height of 900 is kept. The next reshape shows
        // the same for the height.
        glutReshapeWindow(500, 900);
        EXPECT_TRUE(waitForSize(680, 900)) << glutGet(GLUT_WINDOW_WIDTH) << "x" << glutGet(GLUT_WINDOW_HEIGHT);
        EXPECT_EQ(view.windowWidth, 680);
        EXPECT_EQ(view.windowHeight, 900);
        glutReshapeWindow(900, 500);
        EXPECT_TRUE(waitForSize(900, 680)) << glutGet(GLUT_WINDOW_WIDTH) << "x" << glutGet(GLUT_WINDOW_HEIGHT);
        EXPECT_EQ(view.windowWidth, 900);
        EXPECT_EQ(view.windowHeight, 680);
        // The picture stretches over the whole window.
        const BgrImage picture = ReadWindowPicture();
        ASSERT_EQ(picture.width, 900);
        // Columns use the 900-pixel width, while rows still use 680 and the Site bottom.
        EXPECT_COLOUR(picture, PixelX(0.0, 900), PixelY(0.7, 680, kTall), kBandFill, 3);
        EXPECT_COLOUR(picture, PixelX(0.7, 900), PixelY(0.7, 680, kTall), kWhite, 0);
    });
}

TEST_F(StructureWindowTest, TextComesInSixSizesInBlackAndLeavesTheColourAsItWas) {
    EXPECT_FALSE(ViewerFontFile().empty());
    WithStructureViewer(SmallModelInput(), [&](int) {
        // Clears to white so that only the text is black.
        glClearColor(1, 1, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glLoadIdentity();
        // A colour that DrawText must leave in force, checked after all seven calls.
        glColor3f(0.2f, 0.4f, 0.6f);
        // Six real sizes in rising order, then 13, which is expected to draw nothing.
        const int sizes[] = {11, 12, 14, 15, 17, 18, 13};  // 13 is not one of them
        // The texts start at x -0.95 and stand 0.27 apart.
        for (int k = 0; k < 7; ++k) DrawText(CurrentScene(), sizes[k], -0.95f + 0.27f * k, 0.5f, "H\xe9");
        GLfloat colour[4];
        glGetFloatv(GL_CURRENT_COLOR, colour);
        EXPECT_FLOAT_EQ(colour[0], 0.2f);
        EXPECT_FLOAT_EQ(colour[1], 0.4f);
        EXPECT_FLOAT_EQ(colour[2], 0.6f);
        // Drawing finishes before the back buffer is read directly, without any swap, with rows
        // packed to 4 bytes as RowBytes lays them out.
        glFinish();
        BgrImage drawn;
        drawn.width = drawn.height = kSize;
        drawn.pixels.assign(static_cast<size_t>(BgrImage::RowBytes(kSize)) * kSize, 0);
        glReadBuffer(GL_BACK);
        glPixelStorei(GL_PACK_ALIGNMENT, 4);
        glReadPixels(0, 0, kSize, kSize, GL_BGR, GL_UNSIGNED_BYTE, drawn.pixels.data());
        // Rows holding black pixels of each text: its height on screen.
        int previous = 0;
        for (int k = 0; k < 7; ++k) {
            const int x0 = Px(-0.95 + 0.27 * k), x1 = x0 + 60;
            int rows = 0;
            // Scans 38 rows from 8 below y 0.5, over 61 columns from each text's start, counting
            // rows with any pure black pixel.
            for (int y = Py(0.5) - 8; y < Py(0.5) + 30; ++y)
                rows += AnyNear(drawn, x0, x1, y, y, Colour{0, 0, 0}, 0) ? 1 : 0;
            if (k == 6) {
                EXPECT_EQ(rows, 0) << "size 13 does not exist";
                continue;
            }
            EXPECT_GE(rows, 7) << "size " << sizes[k];
            EXPECT_GE(rows, previous) << "size " << sizes[k];
            previous = rows;
        }
        // The largest size, 18, covers more than 11 rows.
        EXPECT_GT(previous, 11);
    });
}

}  // namespace
}  // namespace tallowby::test
