// The viewer's rules that need no window: the axis step and its ticks, the transcript rows, the
// arrow keys, the size floor and the BMP header.

#include "ViewerTestSupport.h"

#include "site/SiteLocus.h"
#include "viewer/AxisLayout.h"
#include "viewer/BmpFile.h"
#include "viewer/TrackLayout.h"
#include "viewer/ViewerKeys.h"
#include "viewer/ViewerScene.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <filesystem>

#include <sys/resource.h>

namespace tallowby::test {
namespace {

// Builds an AxisInput whose site and drawn range are set apart; most tests pass the site as the
// range, and the tick tests widen the range so that ticks start before the site and run past it.
AxisInput Axis(int start, int end, int rangeLo, int rangeHi, float scale, ViewerMode mode = ViewerMode::Site) {
    AxisInput input;
    input.siteStart = start;
    input.siteEnd = end;
    input.rangeLo = rangeLo;
    input.rangeHi = rangeHi;
    input.scale = scale;
    input.mode = mode;
    return input;
}

// powerOfTen is the first power of ten above the length, unit a tenth of it, and width the length
// cut to its leading digit: 4567 gives 10000, 1000 and 4000, while a length of exactly 10 gives
// 100, 10 and 10. int64_t holds the 10000000000 of the longest cases.
struct StepCase {
    int start, end;
    int64_t powerOfTen, unit, width;
};

TEST(AxisLayoutTest, StepIsTheLengthCutToItsLeadingDigit) {
    const StepCase cases[] = {
        {100000, 104567, 10000, 1000, 4000},
        {100, 105, 10, 1, 5},
        {100, 110, 100, 10, 10},
        {0, 999, 1000, 100, 900},
        // Lengths of a billion bases and more need a power of ten beyond 32 bits.
        {0, 1500000000, 10000000000, 1000000000, 1000000000},
        {0, INT_MAX, 10000000000, 1000000000, 2000000000},
    };
    // Each case uses its site as the drawn range at scale 1, and streams the length so that a
    // failure names its case.
    for (const StepCase& c : cases) {
        const AxisLayout layout = ComputeAxisLayout(Axis(c.start, c.end, c.start, c.end, 1));
        EXPECT_EQ(layout.powerOfTen, c.powerOfTen) << c.end - c.start;
        EXPECT_EQ(layout.unit, c.unit) << c.end - c.start;
        EXPECT_EQ(layout.width, c.width) << c.end - c.start;
        // Even a five-base site must yield at least one tick.
        EXPECT_FALSE(layout.ticks.empty());
    }
}

TEST(AxisLayoutTest, TicksStartAtTheRangeRoundedToAHundredAndStepByTheScaleTable) {
    // L = 4567, W = 4000: half a width between ticks below scale 1.25, a fifth from there on.
    struct Case {
        float scale;
        long long spacing;
    } cases[] = {{0.6f, 2000}, {1.0f, 2000}, {1.25f, 800}, {3.0f, 800}, {0.3f, 8000}, {0.05f, 40000}, {0.01f, 200000}};
    for (const Case& c : cases) {
        // Site 100000-104567, so L = 4567 with its centre at 102283.5; the drawn range starts at
        // 99950, which rounds down to the hundred 99900.
        const AxisLayout layout = ComputeAxisLayout(Axis(100000, 104567, 99950, 130000, c.scale));
        ASSERT_GE(layout.ticks.size(), 1u) << c.scale;
        EXPECT_EQ(layout.base, 99900);
        // Scene x is the distance from the site centre over the site length: 99900 lands at
        // -2383.5 / 4567, about -0.522.
        EXPECT_NEAR(layout.x0, (99900 - 102283.5) / 4567, 1e-12);
        EXPECT_NEAR(layout.ticks[0].x, layout.x0, 1e-12);
        EXPECT_EQ(layout.ticks[0].label, 99900);
        // A case that yields a single tick skips the spacing checks.
        if (layout.ticks.size() < 2) continue;
        // Below 1.25 the expected spacing is 2000 and from 1.25 on it is 800; smaller scales widen
        // it to 8000 at 0.3, 40000 at 0.05 and 200000 at 0.01, that is 2, 10 and 50 widths.
        EXPECT_EQ(layout.ticks[1].label - layout.ticks[0].label, c.spacing) << c.scale;
        EXPECT_NEAR(layout.ticks[1].x - layout.ticks[0].x, c.spacing / 4567.0, 1e-9) << c.scale;
        // The ticks stop before the end of the axis line, which spans the drawn parts.
        EXPECT_LT(layout.ticks.back().x, layout.x0 + layout.axisLength);
        // The axis line must reach at least the scene x of the range end 130000, about 6.07.
        EXPECT_GE(layout.x0 + layout.axisLength, (130000 - 102283.5) / 4567);
    }
}

TEST(AxisLayoutTest, NumbersFarAlongAChromosomeStayExact) {
    // Added up in float, these would drift by several bases.
    const AxisLayout layout = ComputeAxisLayout(Axis(150000000, 150004567, 149999950, 150030000, 1.0f));
    // At least ten ticks, so that the exact labels are checked over 18000 bases or more.
    ASSERT_GE(layout.ticks.size(), 10u);
    for (size_t k = 0; k < layout.ticks.size(); ++k)
        EXPECT_EQ(layout.ticks[k].label, 149999900 + 2000 * static_cast<long long>(k));
}

TEST(AxisLayoutTest, ZoomedInNumbersBeyondTheScreenAreSkippedButTheirTicksStay) {
    // Site 100000-101000, drawn parts 90000-112000; the screen (x +-1.2) shows 2000 bases either side at 0.6.
    const AxisLayout wide = ComputeAxisLayout(Axis(100000, 101000, 90000, 112000, 0.3f));
    // At scale 0.3 the screen covers the whole drawn range, so every tick keeps its number.
    for (const AxisTick& tick : wide.ticks) EXPECT_TRUE(tick.labelled) << tick.label;

    const AxisLayout zoomed = ComputeAxisLayout(Axis(100000, 101000, 90000, 112000, 0.6f));
    int labelled = 0, skipped = 0;
    for (const AxisTick& tick : zoomed.ticks) {
        // 100500 is the site centre; at scale 0.6 the screen edge x = 1.2 is scene x 2, which is
        // 2000 bases with a 1000-base site.
        const long long fromMiddle = tick.label - 100500;
        // Ticks within a base or so of the 2000 edge are left unchecked, so that rounding at the
        // boundary may go either way.
        if (std::llabs(fromMiddle) < 1999) {
            EXPECT_TRUE(tick.labelled) << tick.label;
        }
        if (std::llabs(fromMiddle) > 2001) {
            EXPECT_FALSE(tick.labelled) << tick.label;
        }
        (tick.labelled ? labelled : skipped)++;
    }
    // Both kinds must occur, and the first tick still sits at 90000, the start of the drawn range,
    // although it has no number.
    EXPECT_GT(labelled, 0);
    EXPECT_GT(skipped, 0);
    EXPECT_EQ(zoomed.ticks.front().label, 90000);
}

// Site-mode font: 12 at scale 1, 14 at 1.25, 17 from 2.15 up (10.0 too), and 11 at tiny scales or
// at 40000 bases. Tick height moves with it: 0.05, 0.0625 when large, 0.04 when small.
TEST(AxisLayoutTest, LabelSizeByScaleAndLengthAndSmallerOutsideSiteMode) {
    struct Case {
        int length;
        float scale;
        int font;
        double tickHeight;
    } cases[] = {{1000, 1.0f, 12, 0.05},  {1000, 1.25f, 14, 0.05}, {1000, 2.15f, 17, 0.0625},
                 {1000, 0.02f, 11, 0.04}, {40000, 1.0f, 11, 0.04}, {1000, 10.0f, 17, 0.0625}};
    for (const Case& c : cases) {
        const AxisLayout site = ComputeAxisLayout(Axis(1000, 1000 + c.length, 1000, 1000 + c.length, c.scale));
        EXPECT_EQ(site.font, c.font) << c.length << " at " << c.scale;
        EXPECT_DOUBLE_EQ(site.tickHeight, c.tickHeight) << c.length << " at " << c.scale;

        const AxisLayout linear =
            ComputeAxisLayout(Axis(1000, 1000 + c.length, 1000, 1000 + c.length, c.scale, ViewerMode::Linear));
        // Linear mode shrinks both the tick height and the label height by 1.75, and its labels
        // stay above the axis.
        EXPECT_NEAR(linear.tickHeight * 1.75, site.tickHeight, 1e-12);
        EXPECT_NEAR(linear.labelY * 1.75, site.labelY, 1e-12);
        EXPECT_GT(linear.labelY, 0);

        const AxisLayout express =
            ComputeAxisLayout(Axis(1000, 1000 + c.length, 1000, 1000 + c.length, c.scale, ViewerMode::Express));
        // Express mode puts its labels below the axis, 1.1667 times as far from it as Linear's.
        EXPECT_NEAR(express.labelY, -linear.labelY * 1.1667, 1e-12);  // below the axis
    }
    const AxisLayout zoomed = ComputeAxisLayout(Axis(1000, 2000, 1000, 2000, 4.0f));
    // At scale 4 the line width is 3.75 and the expected tick width is 3.75 * 2.15 / 4 = 2.015625.
    EXPECT_DOUBLE_EQ(zoomed.tickLineWidth, 5 * 0.75);
    EXPECT_DOUBLE_EQ(zoomed.tickWidth, 5 * 0.75 * 2.15 / 4);
}

TEST(TrackLayoutTest, RowSizesAndNameFonts) {
    struct Case {
        float scale;
        int length;
        bool siteMode;
        double factor;
        int nameFont;
    } cases[] = {
        {1.0f, 1000, true, 1.0, 14},   {1.0f, 5000, true, 1.0, 14},
        {1.0f, 30000, true, 0.5, 12},  {1.0f, 10000, true, std::sqrt(0.5), 14},
        {1.0f, 30000, false, 0.5, 12}, {1.0f, 3000, false, std::sqrt(1.0 / 3), 14},
        {1.0f, 1000, false, 1.0, 14},  {2.0f, 1000, true, 1.0, 18},
        {1.4f, 1000, true, 1.0, 17},   {1.1f, 1000, true, 1.0, 15},
        {0.02f, 1000, true, 1.0, 12},
    };
    for (const Case& c : cases) {
        const TrackSizes sizes = ComputeTrackSizes(c.scale, c.length, c.siteMode);
        // At scale 2, shrink = 2^0.75 ≈ 1.68, so a row is about 0.0535 high and the gap about
        // 0.107.
        const double shrink = std::pow(c.scale, 0.75);
        // Factor examples: 10000 bases in site mode give sqrt(0.5), 3000 in the other modes give
        // sqrt(1/3), and 30000 gives 0.5 in both; shorter sites keep 1.
        EXPECT_NEAR(sizes.heightFactor, c.factor, 1e-12) << c.length << (c.siteMode ? " site" : " other");
        EXPECT_NEAR(sizes.rowHeight, 0.09 / shrink * c.factor, 1e-12) << c.length;
        EXPECT_NEAR(sizes.gap, 0.18 / shrink, 1e-12);
        // Name fonts grow with the scale: 14 at 1, 15 at 1.1, 17 at 1.4, 18 at 2. They fall to 12
        // at scale 0.02 or at 30000 bases.
        EXPECT_EQ(sizes.nameFont, c.nameFont) << c.scale << " " << c.length;
    }
}

TEST(TrackLayoutTest, DirectionHeadShortensWithTheSiteLength) {
    // Each step is tested on both sides where both are listed: 300 gives 0.065 and 301 gives 0.06,
    // 1000 gives 0.06 and 1001 gives 0.05, 5000 gives 0.03 and 5001 gives 0.02.
    const std::pair<int, double> cases[] = {{300, 0.065}, {301, 0.06},  {1000, 0.06}, {1001, 0.05},
                                            {2001, 0.03}, {5000, 0.03}, {5001, 0.02}, {10001, 0.0175}};
    for (const auto& [length, head] : cases) EXPECT_DOUBLE_EQ(DirectionHeadLength(length), head) << length;
}

class TranscriptRowsTest : public ::testing::Test {
protected:
    // A fresh locus for each test, from the small model around chrT:10000-11000, so that a test
    // may change it freely.
    void SetUp() override { locus = FindSiteLocus(SmallModel(), AnnotationType::Gtf, {"chrT", 10000, 11000}, 1000, 3); }
    // Sets only the site, the scale and the mode; every other field keeps its default, which the
    // first test shows draws direction marks.
    static TrackInput Input(float scale, bool siteMode) {
        TrackInput input;
        input.siteStart = 10000;
        input.siteEnd = 11000;
        input.scale = scale;
        input.siteMode = siteMode;
        return input;
    }
    SiteLocus locus;
};

TEST_F(TranscriptRowsTest, NeighbouringGenesShareRowsAndMarksLeaveTheThreePrimeEnd) {
    const TrackSizes sizes = ComputeTrackSizes(1, 1000, true);
    const std::vector<TranscriptRow> rows = ComputeTranscriptRows(locus, Input(1, true), sizes);
    // Rows come gene by gene: G1's T1 and T3, then G2's T2.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].name, "T1");
    EXPECT_EQ(rows[1].name, "T3");
    EXPECT_EQ(rows[2].name, "T2");
    EXPECT_NEAR(rows[0].top, -0.3, 1e-12);
    // At scale 1 a row plus its gap is 0.09 + 0.18 = 0.27 below the row above.
    EXPECT_NEAR(rows[1].top, -0.3 - 0.27, 1e-12);
    EXPECT_NEAR(rows[2].top, -0.3, 1e-12);  // the second gene starts from the first row again

    // T1 (+): its intron was inserted between its CDS pieces; its mark leaves its last part's end.
    ASSERT_EQ(rows[0].parts.size(), 4u);
    EXPECT_EQ(rows[0].parts[2].type, kTypeIntron);
    EXPECT_NEAR(rows[0].parts[2].xs, -0.6, 1e-12);
    EXPECT_NEAR(rows[0].parts[2].xe, -0.4, 1e-12);
    ASSERT_EQ(rows[0].marks.size(), 1u);
    EXPECT_TRUE(rows[0].marks[0].plusStrand);
    // The mark starts at T1's last part end, 10450, which is -0.05.
    EXPECT_NEAR(rows[0].marks[0].x, -0.05, 1e-12);
    // The name sits at T1's start, 9600 (-0.9), raised a fifth of the 0.27 row step.
    EXPECT_NEAR(rows[0].nameX, -0.9, 1e-12);
    EXPECT_NEAR(rows[0].nameY, -0.3 + 0.2 * 0.27, 1e-12);
    // T2 (-): its mark leaves its first part's start, towards the left.
    ASSERT_EQ(rows[2].marks.size(), 1u);
    EXPECT_FALSE(rows[2].marks[0].plusStrand);
    // T2's first part starts at 10650, which is 0.15.
    EXPECT_NEAR(rows[2].marks[0].x, 0.15, 1e-12);
    // T3's adjacent parts get no intron between them.
    EXPECT_EQ(rows[1].parts.size(), 2u);
}

TEST_F(TranscriptRowsTest, OtherModesStartHigherWhenZoomedAndMarksFollowTheSwitch) {
    const TrackSizes sizes = ComputeTrackSizes(2, 1000, false);
    TrackInput input = Input(2, false);
    input.showDirection = false;
    const std::vector<TranscriptRow> rows = ComputeTranscriptRows(locus, input, sizes);
    ASSERT_EQ(rows.size(), 3u);
    // At scale 2 the other modes start at -0.3 / 2^0.875, about -0.164, instead of -0.3.
    EXPECT_NEAR(rows[0].top, -0.3 / std::pow(2.0, 7.0 / 8.0), 1e-12);
    // With showDirection off, no row gets a mark.
    for (const TranscriptRow& row : rows) EXPECT_TRUE(row.marks.empty());
}

TEST_F(TranscriptRowsTest, ATranscriptWithoutPartsStillTakesItsRow) {
    ASSERT_EQ(locus.genes[0].transcripts[0].name, "T1");
    // T1 now has no parts at all.
    locus.genes[0].transcripts[0].parts.clear();
    const std::vector<TranscriptRow> rows =
        ComputeTranscriptRows(locus, Input(1, true), ComputeTrackSizes(1, 1000, true));
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_FALSE(rows[0].hasParts);
    EXPECT_TRUE(rows[0].parts.empty());
    EXPECT_TRUE(rows[0].marks.empty());
    // T3 still lies at -0.3 - 0.27, so the empty T1 kept the first row.
    EXPECT_NEAR(rows[1].top, -0.57, 1e-12);
}

// The extents are the genes' reach, in bases, to either side of the site.
ViewerView ViewWithExtents(float left, float right) {
    ViewerView view;
    view.leftExtent = left;
    view.rightExtent = right;
    return view;
}

TEST(ViewerKeysTest, ZoomingInStopsOncePastTen) {
    ViewerView view = ViewWithExtents(900, 900);
    // Each Up multiplies the scale by 1.1. 1.1^24 ≈ 9.85 is still within ten, so the 25th press
    // moves to ≈ 10.83, and from then on Up is refused.
    for (int press = 1; press <= 25; ++press) EXPECT_TRUE(ApplyArrowKey(view, ArrowKey::Up, 1000)) << press;
    EXPECT_NEAR(view.scaleX, std::pow(1.1, 25), 1e-3);
    EXPECT_GT(view.scaleX, 10);
    EXPECT_FALSE(ApplyArrowKey(view, ArrowKey::Up, 1000));
    EXPECT_NEAR(view.scaleX, std::pow(1.1, 25), 1e-3);
    // The vertical scale follows the horizontal one.
    EXPECT_EQ(view.scaleY, view.scaleX);
}

TEST(ViewerKeysTest, GenesWithinTheScreenAllowNeitherPanningNorZoomingOut) {
    ViewerView view = ViewWithExtents(700, 800);  // 800 bases reach exactly x = 0.8 at scale 1
    for (ArrowKey key : {ArrowKey::Left, ArrowKey::Right, ArrowKey::Down}) {
        // Each refused key must also leave the scale, the translation and the pan untouched.
        EXPECT_FALSE(ApplyArrowKey(view, key, 1000));
        EXPECT_EQ(view.scaleX, 1);
        EXPECT_EQ(view.translateX, 0);
        EXPECT_EQ(view.panOffset, 0);
    }
}

TEST(ViewerKeysTest, PanningStopsOnceTheGenesNoLongerReachPastPointEight) {
    struct Case {
        ArrowKey key;
        float left, right;
        // With a 1000-base site, 1050 bases reach 1.05. Each press pans by 0.1, leaving a reach of
        // 0.95, then 0.85, then 0.75, so the fourth press is refused. A 700-base reach never
        // passes 0.8.
        int presses;  // presses that move before the key stops
        float sign;
    } cases[] = {{ArrowKey::Right, 0, 1050, 3, -1}, {ArrowKey::Left, 1050, 0, 3, 1}, {ArrowKey::Right, 0, 700, 0, -1}};
    for (const Case& c : cases) {
        ViewerView view = ViewWithExtents(c.left, c.right);
        view.scaleX = view.scaleY = 1;
        int moved = 0;
        while (moved < 100 && ApplyArrowKey(view, c.key, 1000)) ++moved;
        EXPECT_EQ(moved, c.presses);
        EXPECT_NEAR(view.panOffset, c.sign * 0.1f * c.presses, 1e-5);
        // Translation is the pan divided by the scale.
        EXPECT_NEAR(view.translateX, view.panOffset / view.scaleX, 1e-5);
    }
}

TEST(ViewerKeysTest, ZoomingOutStopsOnceEverythingFitsAndPanFollowsTheZoom) {
    ViewerView view = ViewWithExtents(900, 900);
    EXPECT_TRUE(ApplyArrowKey(view, ArrowKey::Down, 1000));   // reach 800 < 900
    EXPECT_TRUE(ApplyArrowKey(view, ArrowKey::Down, 1000));   // reach 880 < 900
    EXPECT_FALSE(ApplyArrowKey(view, ArrowKey::Down, 1000));  // reach 968: everything fits
    // Two presses leave the scale at 0.9091², about 0.826; the refused third press changes
    // nothing.
    EXPECT_NEAR(view.scaleX, 0.9091 * 0.9091, 1e-6);

    ViewerView panned = ViewWithExtents(5000, 5000);
    // The results are ignored: only the relation between pan and translation after mixed zooms and
    // pans is checked.
    for (ArrowKey key : {ArrowKey::Up, ArrowKey::Right, ArrowKey::Right, ArrowKey::Up, ArrowKey::Left, ArrowKey::Down})
        ApplyArrowKey(panned, key, 1000);
    // What was on screen stays put: the pan in screen units is always scale times translation.
    EXPECT_NEAR(panned.panOffset, panned.scaleX * panned.translateX, 1e-5);
}

TEST(ViewerKeysTest, PressCountsOfTheCommandLineSpanWhatTheKeysCanChange) {
    // Zooming in: the last press that changes anything is the 25th.
    ViewerView in = ViewWithExtents(900, 900);
    int zoomedIn = 0;
    while (zoomedIn < 1000 && ApplyArrowKey(in, ArrowKey::Up, 1000)) ++zoomedIn;
    // The count of moving Up presses must equal the command line's bound exactly.
    EXPECT_EQ(zoomedIn, kMostZoomInPresses);
    // Zooming out: genes reaching as far as positions go, beside a one-base site, fit after the
    // last press the command line allows.
    ViewerView out = ViewWithExtents(2147483647.0f, 2147483647.0f);
    int zoomedOut = 0;
    while (zoomedOut < 1000 && ApplyArrowKey(out, ArrowKey::Down, 1)) ++zoomedOut;
    // The count of moving presses may be the bound or one below it.
    EXPECT_LE(zoomedOut, kMostZoomOutPresses);
    EXPECT_GE(zoomedOut, kMostZoomOutPresses - 1);
}

TEST(ViewerKeysTest, OnlyLowerAndUpperSSave) {
    // Only 's' and 'S' save; other letters, space, return and digits do not.
    for (unsigned char key : {'s', 'S'}) EXPECT_TRUE(IsSaveKey(key));
    for (unsigned char key : {'a', 'x', 'q', ' ', '\r', '5'}) EXPECT_FALSE(IsSaveKey(key));
}

TEST(ViewerKeysTest, WindowsBelowTheFloorAskForIt) {
    struct Case {
        int width, height;
        bool whole;
        int askedWidth, askedHeight;
    } cases[] = {{500, 900, false, 680, 900}, {900, 500, false, 900, 680}, {400, 300, false, 680, 680},
                 {680, 680, true, 0, 0},      {1000, 700, true, 0, 0},     {679, 680, false, 680, 680}};
    for (const Case& c : cases) {
        const ReshapeDecision decision = DecideReshape(c.width, c.height);
        EXPECT_EQ(decision.useWholeWindow, c.whole) << c.width << "x" << c.height;
        EXPECT_EQ(decision.askForSize, !c.whole);
        if (c.whole) {
            EXPECT_EQ(decision.storedWidth, c.width);
            EXPECT_EQ(decision.storedHeight, c.height);
        } else {
            EXPECT_EQ(decision.askedWidth, c.askedWidth);
            EXPECT_EQ(decision.askedHeight, c.askedHeight);
            EXPECT_EQ(decision.storedWidth, c.askedWidth);
            EXPECT_EQ(decision.storedHeight, c.askedHeight);
        }
    }
}

TEST(BmpFileTest, HeaderFieldsAt24BitsWithPaddedRows) {
    // Three bytes per pixel, rounded up to a multiple of four: 3 pixels give 9 → 12, 4 give 12,
    // 680 give 2040.
    EXPECT_EQ(BgrImage::RowBytes(3), 12);
    EXPECT_EQ(BgrImage::RowBytes(4), 12);
    EXPECT_EQ(BgrImage::RowBytes(680), 2040);
    const auto header = BmpHeader(3, 2);
    const uint8_t expected[54] = {'B', 'M', 78, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0,  // file header
                                  40,  0,   0,  0, 3, 0, 0, 0, 2, 0, 0,  0, 1, 0, 24, 0, 0, 0, 0, 0,
                                  24,  0,   0,  0, 0, 0, 0, 0, 0, 0, 0,  0, 0, 0, 0,  0, 0, 0, 0, 0};
    // All 54 bytes are compared one by one, and each failure names its offset.
    for (size_t i = 0; i < 54; ++i) EXPECT_EQ(header[i], expected[i]) << "byte " << i;
}

// Lowers this process's file size limit for one scope, so that a write past it fails as on a
// full disk (EFBIG instead of ENOSPC), with no stand-in for the system calls.
class FileSizeLimit {
public:
    // Ignoring SIGXFSZ makes a write past the limit fail with an error instead of ending the
    // process. Only the soft limit is lowered, and the saved limit comes back later.
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit lowered = saved_;
        lowered.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &lowered);
    }
    // Restores the saved limit first and the earlier signal handler after it.
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previousHandler_);
    }

private:
    // The limits in force before this scope.
    rlimit saved_{};
    // The SIGXFSZ handler that was in force before this scope.
    void (*previousHandler_)(int) = nullptr;
};

BgrImage Filled(int width, int height, uint8_t value) {
    BgrImage image;
    image.width = width;
    image.height = height;
    // The buffer covers the padded rows, so the padding bytes are filled with the same value.
    image.pixels.assign(static_cast<size_t>(BgrImage::RowBytes(width)) * static_cast<size_t>(height), value);
    return image;
}

std::vector<std::string> FolderNames(const std::string& folder) {
    std::vector<std::string> names;
    // Directory order is unspecified; the tests here only compare it against a single name.
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
    return names;
}

TEST(BmpFileTest, APictureIsWrittenWholeOverTheEarlierOneOrNotAtAll) {
    const std::string folder = MakeTempFolder("bmp-whole");
    const std::string path = folder + "picture.bmp";
    // A 4x3 picture: 54 header bytes plus 3 rows of 12 bytes is 90 bytes.
    ASSERT_TRUE(WriteBmpFile(path, Filled(4, 3, 0x11)));
    const std::string earlier = ReadFile(path);
    ASSERT_EQ(earlier.size(), 54u + 12u * 3u);

    {
        // The disk fills up 4096 bytes into the next picture.
        FileSizeLimit limit(4096);
        // 680x680 needs 54 + 2040 * 680 = 1387254 bytes, so the write must fail long before it
        // ends.
        EXPECT_FALSE(WriteBmpFile(path, Filled(680, 680, 0x22)));
    }
    // The failed write must leave the earlier file intact and no other file in the folder.
    EXPECT_EQ(ReadFile(path), earlier) << "the earlier picture was lost";
    EXPECT_EQ(FolderNames(folder), std::vector<std::string>{"picture.bmp"}) << "a partial file was left behind";

    // With the limit lifted, the same picture is written in full.
    ASSERT_TRUE(WriteBmpFile(path, Filled(680, 680, 0x22)));
    EXPECT_EQ(std::filesystem::file_size(path), 54u + 2040u * 680u);
    EXPECT_EQ(FolderNames(folder), std::vector<std::string>{"picture.bmp"});
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace tallowby::test
