// The colour tables: the named shades exactly, the gene schemes with their darkening and
// flattening, and the viewer defaults.

#include "app/Session.h"
#include "formats/ColourNames.h"
#include "formats/ColourSwatch.h"
#include "formats/ViewerColours.h"

#include <gtest/gtest.h>

namespace tallowby::test {
namespace {

class ColourTablesTest : public ::testing::Test {
protected:
    Session session;
};

// Colour tables are flat float triples: colour n sits at 3n, 3n + 1, 3n + 2. The size assertion
// stops a short table from being read out of bounds.
void ExpectColour(const std::vector<float>& colours, size_t colour, float red, float green, float blue) {
    ASSERT_GE(colours.size(), colour * 3 + 3);
    EXPECT_FLOAT_EQ(colours[colour * 3], red);
    EXPECT_FLOAT_EQ(colours[colour * 3 + 1], green);
    EXPECT_FLOAT_EQ(colours[colour * 3 + 2], blue);
}

// Each name holds 27 ints, nine RGB shades. Two pairs of names share the same shades, and lookup
// is case sensitive, so "blue" finds nothing while "Blue" exists.
TEST_F(ColourTablesTest, BuildsThirteenNamesOfNineShadesOnce) {
    ASSERT_EQ(ColourNames().size(), 13u);
    for (const auto& [name, shades] : ColourNames()) EXPECT_EQ(shades.size(), 27u) << name;
    EXPECT_EQ(*FindColourShades("pink_blue"), *FindColourShades("pink_white_blue"));
    EXPECT_EQ(*FindColourShades("red_gold"), *FindColourShades("red_wood_gold"));
    EXPECT_EQ(FindColourShades("blue"), nullptr);
}

TEST_F(ColourTablesTest, ShadesStandWhereTheFormsAndPicturesReadThem) {
    struct Probe {
        const char* name;
        int shade;
        Rgb255 colour;
    };
    // Some neighbouring shades are equal, for example Red shades 6 and 7, so the probes check both
    // places that get read.
    for (const Probe& probe :
         {Probe{"Blue", 0, {0, 0, 255}}, Probe{"Blue", 8, {63, 118, 164}}, Probe{"Red", 6, {238, 106, 167}},
          Probe{"Red", 7, {238, 106, 167}}, Probe{"Yellow", 4, {255, 255, 0}}, Probe{"Green", 3, {188, 238, 104}},
          Probe{"Purple", 2, {104, 34, 139}}, Probe{"Brown", 5, {205, 133, 63}}, Probe{"Grey", 1, {46, 46, 46}},
          Probe{"pink_white_blue", 7, {181, 202, 229}}, Probe{"red_wood_gold", 6, {238, 180, 34}},
          Probe{"blue_red_green", 3, {139, 0, 0}}, Probe{"blue_yellow_green", 8, {24, 102, 24}}})
        EXPECT_EQ(ShadeOf(*FindColourShades(probe.name), probe.shade), probe.colour)
            << probe.name << " " << probe.shade;
}

TEST_F(ColourTablesTest, ShadedSchemesAreDrawnSlightlyDarker) {
    session.formats.geneColours = GeneColoursOf(false, "blue");
    const GeneColourSet& set = session.formats.geneColours;
    // A gene colour set has five groups of different lengths: CDS holds two colours (6 floats) and
    // UTR holds three (9 floats).
    ASSERT_EQ(set.size(), 5u);
    EXPECT_EQ(set[kGeneCds].size(), 6u);
    EXPECT_EQ(set[kGeneUtr].size(), 9u);
    // The shaded scheme subtracts 0.02 from every component: 0.1, 0.2 and 0.95 become 0.08, 0.18
    // and 0.93.
    ExpectColour(set[kGeneCds], 0, static_cast<float>(0.1 - 0.02), static_cast<float>(0.2 - 0.02),
                 static_cast<float>(0.95 - 0.02));
    // The darkening is not clamped, so a zero component becomes -0.02.
    ExpectColour(set[kGeneExpression], 1, static_cast<float>(-0.02), static_cast<float>(-0.02),
                 static_cast<float>(-0.02));
}

TEST_F(ColourTablesTest, SingleColourSchemesAreFlat) {
    session.formats.geneColours = GeneColoursOf(true, "blue");
    const GeneColourSet& set = session.formats.geneColours;
    // The single colour scheme uses one undarkened colour for both CDS entries.
    ExpectColour(set[kGeneCds], 0, 0.082f, 0.176f, 0.85f);
    ExpectColour(set[kGeneCds], 1, 0.082f, 0.176f, 0.85f);
    ExpectColour(set[kGeneUtr], 1, 1.0f, 1.0f, 1.0f);
    ExpectColour(set[kGeneUtr], 2, 0.5f, 0.5f, 0.68f);  // the outline takes the intron colour
    ExpectColour(set[kGeneSiteBand], 1, 0.7f, 0.8f, 0.95f);
}

TEST_F(ColourTablesTest, UnknownSchemeGivesBlueAndSchemesDiffer) {
    // An unknown scheme name gives exactly the blue scheme, compared group by group.
    session.formats.geneColours = GeneColoursOf(false, "no such scheme");
    GeneColourSet unknown = session.formats.geneColours;
    session.formats.geneColours = GeneColoursOf(false, "blue");
    EXPECT_EQ(unknown, session.formats.geneColours);
    session.formats.geneColours = GeneColoursOf(false, "green & blue");
    // The green & blue scheme starts from 0.2, 0.8, 0.8 before the same 0.02 darkening.
    ExpectColour(session.formats.geneColours[kGeneCds], 0, static_cast<float>(0.2 - 0.02),
                 static_cast<float>(0.8 - 0.02), static_cast<float>(0.8 - 0.02));
}

TEST_F(ColourTablesTest, ViewerDefaultsFillOnlyEmptySets) {
    // Empty sets are filled with the undarkened blue scheme (0.1, not 0.08) and two sequence
    // colour sets.
    PrepareViewerColours(session.formats.geneColours, session.formats.seqColours, false);
    ExpectColour(session.formats.geneColours[kGeneCds], 0, 0.1f, 0.2f, 0.95f);  // not darkened
    const SeqColourSet& sequences = session.formats.seqColours;
    ASSERT_EQ(sequences.size(), 2u);
    ExpectColour(sequences[0], 0, 61 / 255.0f, 153 / 255.0f, 61 / 255.0f);
    ExpectColour(sequences[0], 2, 205 / 255.0f, 205 / 255.0f, 0.0f);
    ExpectColour(sequences[0], 3, 179 / 255.0f, 179 / 255.0f, 0.0f);
    ExpectColour(sequences[1], 1, 24 / 255.0f, 102 / 255.0f, 24 / 255.0f);

    session.formats.geneColours = GeneColoursOf(true, "red");
    GeneColourSet chosen = session.formats.geneColours;
    // A set that is already filled is left as it is, so the flat red chosen earlier survives.
    PrepareViewerColours(session.formats.geneColours, session.formats.seqColours, false);
    EXPECT_EQ(session.formats.geneColours, chosen);
}

TEST_F(ColourTablesTest, SingleColourViewersLoseTheSequenceGradients) {
    // With the single colour flag the sequence sets are filled differently: the colour 61, 153, 61
    // moves from position 0 to 1 and 205, 205, 0 from 2 to 3.
    PrepareViewerColours(session.formats.geneColours, session.formats.seqColours, true);
    const SeqColourSet& sequences = session.formats.seqColours;
    ExpectColour(sequences[0], 1, 61 / 255.0f, 153 / 255.0f, 61 / 255.0f);
    ExpectColour(sequences[0], 3, 205 / 255.0f, 205 / 255.0f, 0.0f);
    ExpectColour(sequences[1], 1, 42 / 255.0f, 143 / 255.0f, 42 / 255.0f);
}

TEST_F(ColourTablesTest, SwatchShowsThreeGroupsAndTheirGradient) {
    const std::vector<int>& blue = *FindColourShades("Blue");
    // A width of 90 splits into three groups of 30 px, so group 1 spans 30 to 60.
    std::vector<SwatchFill> flat = ColourSwatchFills(blue, 90, 40, false);
    ASSERT_EQ(flat.size(), 3u);
    EXPECT_EQ(flat[1].left, 30);
    EXPECT_EQ(flat[1].right, 60);
    EXPECT_EQ(flat[1].colour, (Rgb255{0, 238, 238}));

    std::vector<SwatchFill> shaded = ColourSwatchFills(blue, 90, 40, true);
    // With shading, each group has 22 fills: index 1 is the band and indexes 2 to 21 are the
    // gradient steps.
    ASSERT_EQ(shaded.size(), 3u * 22u);
    const SwatchFill& band = shaded[1];
    // In a 40 px high swatch the band lies between 8 and 16.
    EXPECT_EQ(band.top, 8);
    EXPECT_EQ(band.bottom, 16);
    EXPECT_EQ(band.colour, (Rgb255{46, 69, 246}));
    // Darker shade 167 at the bottom; steps of (167 - 255) / 20 = -4, truncated toward zero.
    const SwatchFill& first = shaded[2];
    const SwatchFill& last = shaded[21];
    EXPECT_EQ(first.colour, (Rgb255{0, 0, 167}));
    // The first gradient step covers 20 to 40, and each later step's bottom moves up, down to 21
    // for the last. Later fills are painted over the lower part of earlier ones.
    EXPECT_EQ(first.top, 20);
    EXPECT_EQ(first.bottom, 40);
    // 167 + 19 × 4 = 243 is the twentieth step.
    EXPECT_EQ(last.colour, (Rgb255{0, 0, 167 + 19 * 4}));
    EXPECT_EQ(last.bottom, 21);

    // A table of 26 ints, one short of nine full shades, yields no fills at all.
    EXPECT_TRUE(ColourSwatchFills(std::vector<int>(26, 0), 90, 40, true).empty());
}

}  // namespace
}  // namespace tallowby::test
