// The expression picture in a real structure window (mode Express): stacked bars, the scale's
// label and tick, and nothing at all without a positive value.

#include "ViewerTestSupport.h"
#include "viewer/BmpExport.h"
#include "viewer/ViewerInputs.h"

namespace tallowby::test {
namespace {

constexpr int kSize = 680;
// chrT:10000-10100: one base is 0.01 scene units, 3.4 pixels before any zoom.
const SiteRange kSite{"chrT", 10000, 10100};

double X(int position) { return (position - 10050) / 100.0; }

using PositionValues = std::initializer_list<std::pair<int, double>>;

// Linear and fusion values of single positions, as files of position and value lines give them.
ExpressionLayer Layer(PositionValues linear, PositionValues fusion) {
    ExpressionLayer layer;
    for (const auto& [position, value] : linear) layer.linear[position] = {position, value};
    for (const auto& [position, value] : fusion) layer.fusion[position] = {position, value};
    return layer;
}

class ExpressionPictureTest : public ViewerTest {
protected:
    BgrImage PictureOf(const ExpressionLayer& layer) {
        StructureViewerInput input{
            ViewerMode::Express, kSite, {}, {}, ViewerColoursInForce(session.formats, false), layer};
        BgrImage picture;
        WithStructureViewer(input, [&](int) { picture = ReadWindowPicture(); });
        return picture;
    }
    // The colour at a scene point of the square window.
    static Colour At(const BgrImage& image, double x, double y) {
        return PixelAt(image, PixelX(x, kSize), PixelY(y, kSize, -1));
    }
};

const Colour kGrey = Scaled(0.5, 0.5, 0.5);
const Colour kExpression = Scaled(0.2, 0.2, 1);
const Colour kBand = Scaled(0.7, 0.8, 0.95);

TEST_F(ExpressionPictureTest, FusionBarsStandOnTheLinearBarsAndTheTallestReachesTheScale) {
    // 10 + 30 at one position: the grey bar up to base + 0.2, the fusion bar on it up to base + 0.8.
    const BgrImage picture = PictureOf(Layer({{10050, 10}}, {{10050, 30}, {10070, 20}}));
    const double bar = X(10050) - 0.005;
    EXPECT_TRUE(Near(At(picture, bar, 0.15), kGrey, 8)) << Describe(At(picture, bar, 0.15));
    EXPECT_TRUE(Near(At(picture, bar, 0.28), kGrey, 8)) << Describe(At(picture, bar, 0.28));
    EXPECT_TRUE(Near(At(picture, bar, 0.32), kExpression, 8)) << Describe(At(picture, bar, 0.32));
    EXPECT_TRUE(Near(At(picture, bar, 0.88), kExpression, 8)) << Describe(At(picture, bar, 0.88));
    EXPECT_TRUE(Near(At(picture, bar, 0.93), kBand, 8)) << Describe(At(picture, bar, 0.93));
    // A fusion value where no linear value stands rises from the base line: 20 of 40 is 0.4 high.
    const double alone = X(10070) - 0.005;
    EXPECT_TRUE(Near(At(picture, alone, 0.12), kExpression, 8)) << Describe(At(picture, alone, 0.12));
    EXPECT_TRUE(Near(At(picture, alone, 0.48), kExpression, 8));
    EXPECT_TRUE(Near(At(picture, alone, 0.53), kBand, 8));
    // The tick at the site's right end, at base + 0.8, and the label "40" beside it.
    const Colour tick = At(picture, 0.51, 0.9);
    EXPECT_LT(tick.red + tick.green + tick.blue, 300) << Describe(tick);
    int dark = 0;
    for (int x = PixelX(0.53, kSize); x < PixelX(0.65, kSize); ++x)
        for (int y = PixelY(0.89, kSize, -1); y < PixelY(0.89, kSize, -1) + 16; ++y) {
            const Colour c = PixelAt(picture, x, y);
            dark += c.red + c.green + c.blue < 200 ? 1 : 0;
        }
    EXPECT_GT(dark, 15) << "no scale label";
}

TEST_F(ExpressionPictureTest, WithoutAPositiveValueNoBarsAndNoScaleAreDrawn) {
    const BgrImage none = PictureOf({});
    const BgrImage flat = PictureOf(Layer({{10050, 0}}, {{10060, -5}, {10070, 0}}));
    EXPECT_EQ(flat.pixels, none.pixels);
    EXPECT_EQ(CountNear(flat, kExpression, 8), 0);
}

}  // namespace
}  // namespace tallowby::test
