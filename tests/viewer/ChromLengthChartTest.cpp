// The "Chrom Length" chart: its rows and columns as laid out, and in a real window the column
// switches at 34 and 67 chromosomes read back pixel by pixel.

#include "ViewerTestSupport.h"
#include "viewer/BmpExport.h"
#include "viewer/ChromLengthChart.h"
#include "viewer/ViewerInputs.h"

namespace tallowby::test {
namespace {

constexpr int kSize = 680;

ChromosomeLengthList EqualChromosomes(int count, int length = 1000) {
    ChromosomeLengthList list;
    for (int i = 1; i <= count; ++i) list.emplace_back("c" + std::to_string(i), length);
    return list;
}

struct RowCase {
    int count;  // chromosomes in the list
    int index;  // the row looked at
    float nameX, barFrom, barTo, y;
};

class ChartRows : public ::testing::TestWithParam<RowCase> {};

TEST_P(ChartRows, StandWhereTheirColumnPutsThem) {
    const RowCase c = GetParam();
    const std::vector<ChromLengthRow> rows = LayOutChromLengthChart(EqualChromosomes(c.count));
    ASSERT_EQ(rows.size(), static_cast<size_t>(c.count));
    const ChromLengthRow& row = rows[static_cast<size_t>(c.index)];
    EXPECT_EQ(row.name, "c" + std::to_string(c.index + 1));
    EXPECT_FLOAT_EQ(row.nameX, c.nameX);
    EXPECT_FLOAT_EQ(row.barFrom, c.barFrom);
    EXPECT_FLOAT_EQ(row.barTo, c.barTo);
    EXPECT_NEAR(row.y, c.y, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, ChartRows,
    ::testing::Values(RowCase{1, 0, -0.75f, -0.5f, 0.5f, 0.8f},     // one column, the longest bar 1.0 wide
                      RowCase{33, 32, -0.75f, -0.5f, 0.5f, -2.4f},  // 33 fill it down to -2.4
                      RowCase{34, 0, -0.85f, -0.6f, -0.1f, 0.8f},   // the 34th makes two columns
                      RowCase{34, 33, 0.15f, 0.4f, 0.9f, 0.8f},
                      RowCase{66, 65, 0.15f, 0.4f, 0.9f, -2.4f},     // 66 fill two
                      RowCase{67, 32, -0.9f, -0.7f, -0.35f, -2.4f},  // the 67th makes three
                      RowCase{67, 33, -0.3f, -0.1f, 0.25f, 0.8f}, RowCase{67, 66, 0.35f, 0.55f, 0.9f, 0.8f},
                      RowCase{100, 99, 0.35f, 0.55f, 0.9f, -2.5f}));  // past 99 the third runs below the window

TEST(ChartRowsByLength, BarsAreInProportionToTheLongestAndZeroLengthsHaveNoWidth) {
    const std::vector<ChromLengthRow> rows = LayOutChromLengthChart({{"a", 250}, {"b", 1000}, {"c", 0}});
    EXPECT_FLOAT_EQ(rows[0].barTo, -0.25f);
    EXPECT_FLOAT_EQ(rows[1].barTo, 0.5f);
    EXPECT_FLOAT_EQ(rows[2].barTo, -0.5f);
    for (const ChromLengthRow& row : LayOutChromLengthChart({{"a", 0}, {"b", 0}})) EXPECT_EQ(row.barTo, row.barFrom);
}

class ChromLengthWindowTest : public ViewerTest {
protected:
    BgrImage ChartOf(const ChromosomeLengthList& list, bool lengthLabels = false) {
        BgrImage picture;
        bool looked = false;
        RunWhenViewerShown([&](int window) {
            picture = ReadWindowPicture();
            looked = true;
            CloseViewerWindow(window);
        });
        EXPECT_TRUE(OpenChromLengthChart({list, ViewerColoursInForce(session.formats, false).gene, lengthLabels}));
        EXPECT_TRUE(looked);
        return picture;
    }
    // Whether the scene point shows a bar (the blue CDS shading of the default colours).
    static bool BarAt(const BgrImage& image, double x, double y) {
        const Colour c = PixelAt(image, PixelX(x, kSize), PixelY(y, kSize, -2.5));
        return c.blue > 100 && c.blue > c.red + 60 && c.blue > c.green + 60;
    }
};

TEST_F(ChromLengthWindowTest, ColumnsSwitchAt34And67Chromosomes) {
    const BgrImage one = ChartOf(EqualChromosomes(33));
    EXPECT_TRUE(BarAt(one, 0.0, 0.8));
    EXPECT_TRUE(BarAt(one, 0.0, -2.4));  // the 33rd row, at the foot of the one column
    EXPECT_FALSE(BarAt(one, 0.7, 0.8));

    const BgrImage two = ChartOf(EqualChromosomes(34));
    EXPECT_TRUE(BarAt(two, -0.3, 0.8));
    EXPECT_FALSE(BarAt(two, 0.0, 0.8));  // between the first column's bar and the second's names
    EXPECT_TRUE(BarAt(two, 0.7, 0.8));   // the 34th heads the second column
    EXPECT_FALSE(BarAt(two, 0.7, 0.7));

    const BgrImage three = ChartOf(EqualChromosomes(67));
    EXPECT_TRUE(BarAt(three, -0.5, 0.8));
    EXPECT_TRUE(BarAt(three, 0.1, 0.8));
    EXPECT_TRUE(BarAt(three, 0.7, 0.8));  // the 67th heads the third column
    EXPECT_FALSE(BarAt(three, 0.7, 0.7));
    EXPECT_FALSE(BarAt(three, 0.95, 0.8));
}

TEST_F(ChromLengthWindowTest, NamesStandLeftOfTheirBarsAndAnEmptyListIsWhite) {
    const BgrImage chart = ChartOf({{"chrLong", 2000}, {"chrShort", 500}});
    EXPECT_TRUE(BarAt(chart, 0.45, 0.8));
    EXPECT_TRUE(BarAt(chart, -0.3, 0.7));
    EXPECT_FALSE(BarAt(chart, -0.2, 0.7));  // a quarter of the longest: -0.5 .. -0.25
    int dark = 0;
    for (int x = PixelX(-0.75, kSize); x < PixelX(-0.5, kSize); ++x)
        for (int y = PixelY(0.8, kSize, -2.5); y < PixelY(0.8, kSize, -2.5) + 20; ++y) {
            const Colour c = PixelAt(chart, x, y);
            dark += c.red + c.green + c.blue < 200 ? 1 : 0;
        }
    EXPECT_GT(dark, 10) << "no name left of the first bar";

    const BgrImage empty = ChartOf({});
    EXPECT_EQ(CountNear(empty, {255, 255, 255}, 0), empty.width * empty.height);
}

TEST(ChromLengthLabels, GroupTheDigitsInThousands) {
    EXPECT_EQ(ChromLengthLabel(248956422), "248,956,422 bp");
    EXPECT_EQ(ChromLengthLabel(1000), "1,000 bp");
    EXPECT_EQ(ChromLengthLabel(999), "999 bp");
    EXPECT_EQ(ChromLengthLabel(0), "0 bp");
}

// The exported chart writes each length in the gap above the start of its bar; the bars stay.
TEST_F(ChromLengthWindowTest, LengthLabelsStandAboveTheStartOfEachBar) {
    const ChromosomeLengthList list{{"chrLong", 2000}, {"chrShort", 500}};
    const auto darkAbove = [](const BgrImage& chart, double y) {
        int dark = 0;
        for (int x = PixelX(-0.5, kSize); x < PixelX(-0.2, kSize); ++x)
            for (int row = PixelY(y + 0.012, kSize, -2.5); row < PixelY(y + 0.07, kSize, -2.5); ++row) {
                const Colour c = PixelAt(chart, x, row);
                dark += c.red + c.green + c.blue < 200 ? 1 : 0;
            }
        return dark;
    };
    const BgrImage bare = ChartOf(list);
    const BgrImage labelled = ChartOf(list, true);
    EXPECT_EQ(darkAbove(bare, 0.8), 0);
    EXPECT_EQ(darkAbove(bare, 0.7), 0);
    EXPECT_GT(darkAbove(labelled, 0.8), 10) << "no length above the first bar";
    EXPECT_GT(darkAbove(labelled, 0.7), 10) << "no length above the second bar";
    EXPECT_TRUE(BarAt(labelled, 0.45, 0.8));
    EXPECT_TRUE(BarAt(labelled, -0.3, 0.7));
}

}  // namespace
}  // namespace tallowby::test
