// The sequence pictures in a real structure window (modes Circle and Linear), read back pixel by
// pixel: the query bar fixed on the screen, the junction pieces reaching the site's ends, the
// lightening along a chain, the variant marks, the title, and each window keeping the layer it
// opened with. Small hand-made hits at chrT:10000..10100 without genes, so that one base is 0.01
// scene units and a query as long as the site is drawn 0.3 wide (window 680 x 680, x and y -1..1).

#include "ViewerTestSupport.h"

#include "formats/SequenceFormat.h"
#include "formats/ViewerColours.h"
#include "viewer/BmpExport.h"
#include "viewer/ViewerCapture.h"
#include "viewer/ViewerInputs.h"
#include "viewer/ViewerWindow.h"
#include "viewer/forms/ViewerLaunch.h"

#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace tallowby::test {
namespace {

constexpr int kSize = 680;
const SiteKey kSite{"chrT", 10000, 10100};

const Colour kWhite{255, 255, 255};
const Colour kBand = Scaled(0.7, 0.8, 0.95);
const Colour kQueryGrey = Scaled(0.3, 0.3, 0.3);
const Colour kHead = Scaled(1, 0, 0);
const Colour kTail = Scaled(0, 0, 1);
const Colour kBlack{0, 0, 0};

BlastHit Hit(const std::string& id, int qstart, int qend, int sstart, int send, bool plus = true) {
    BlastHit hit;
    hit.qseqid = id;
    hit.sseqid = "chrT";
    hit.qstart = hit.adjQStart = qstart;
    hit.qend = hit.adjQEnd = qend;
    hit.sstart = hit.adjSStart = sstart;
    hit.send = hit.adjSEnd = send;
    hit.plusStrand = plus;
    return hit;
}

// Flat head (red), tail (blue) and linear (0.5, 0.2, 0.9) colours, so that a piece reads the same
// from top to bottom.
SeqColourSet FlatColours() { return {{1, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 1}, {0.5f, 0.2f, 0.9f, 0.5f, 0.2f, 0.9f}}; }

// One read of 100 bases over the junction, overlap 4 on the query, placed with a shift of 2: the
// head junction piece runs to 10102 and the tail one from 9999, past the site's ends.
QueryCircleDrawing OneCircle() {
    CircleChain circle{{Hit("q1", 11, 54, 10059, 10102)}, {Hit("q1", 51, 90, 9999, 10038)}};
    return {kSite, {circle}, {{"q1", std::string(100, 'A')}}, {{"q1", 2}}};
}

// A spliced read of 90 bases in three pieces of 30.
QueryChainDrawing ThreePieceChain() {
    HitChain chain{Hit("r1", 1, 30, 10001, 10030), Hit("r1", 31, 60, 10036, 10065), Hit("r1", 61, 90, 10071, 10100)};
    return {kSite, {chain}, {{"r1", std::string(90, 'C')}}};
}

StructureViewerInput InputOf(ViewerMode mode, SequenceLayer layer) {
    StructureViewerInput input;
    input.mode = mode;
    input.site = SiteRangeOf(kSite);
    DrawingFormats defaults;
    input.colours = {ViewerColoursInForce(defaults, false).gene, FlatColours()};
    input.sequences = std::move(layer);
    return input;
}

BgrImage PictureOf(const StructureViewerInput& input, int zoomPresses = 0) {
    BgrImage picture;
    WithStructureViewer(input, [&](int) {
        for (int press = 0; press < zoomPresses; ++press) PressViewerArrow(ArrowKey::Up);
        RenderCurrentViewer();
        picture = ReadWindowPicture();
    });
    return picture;
}

// The pixel at a screen point.
Colour At(const BgrImage& image, double screenX, double screenY) {
    return PixelAt(image, PixelX(screenX, kSize), PixelY(screenY, kSize, -1));
}

// Screen x of query edge q of a query as long as the site (100 bases, 0.3 wide).
double QueryX(double q) { return q / 100 * 0.3 - 0.92; }

// Whether any pixel of the screen box is dark (text).
bool AnyDark(const BgrImage& image, double x0, double x1, double y0, double y1) {
    for (int y = PixelY(y0, kSize, -1); y <= PixelY(y1, kSize, -1); ++y)
        for (int x = PixelX(x0, kSize); x <= PixelX(x1, kSize); ++x) {
            const Colour c = PixelAt(image, x, y);
            if (c.red + c.green + c.blue < 200) return true;
        }
    return false;
}

// Whether every pixel of the screen box is white.
bool AllWhite(const BgrImage& image, double x0, double x1, double y0, double y1) {
    for (int y = PixelY(y0, kSize, -1); y <= PixelY(y1, kSize, -1); ++y)
        for (int x = PixelX(x0, kSize); x <= PixelX(x1, kSize); ++x)
            if (!Near(PixelAt(image, x, y), kWhite, 0)) return false;
    return true;
}

#define EXPECT_COLOUR(image, x, y, colour) \
    EXPECT_TRUE(Near(At(image, x, y), colour, 8)) << "at (" << (x) << ", " << (y) << "): " << Describe(At(image, x, y))

using SequencePictureTest = ViewerTest;

TEST_F(SequencePictureTest, OneCircleRowHasItsQueryBarFromMinus092ToMinus062AndJunctionPiecesToTheSiteEnds) {
    const BgrImage picture = PictureOf(InputOf(ViewerMode::Circle, SequenceLayerOf(OneCircle())));
    ASSERT_EQ(picture.width, kSize);
    // The query bar, 0.2 down to 0.17: grey where no piece covers it, at both of its ends.
    const double barY = 0.185;
    EXPECT_COLOUR(picture, -0.915, barY, kQueryGrey);
    EXPECT_COLOUR(picture, -0.625, barY, kQueryGrey);
    EXPECT_COLOUR(picture, -0.925, barY, kWhite);
    EXPECT_COLOUR(picture, -0.615, barY, kWhite);
    EXPECT_COLOUR(picture, -0.915, 0.205, kWhite);
    EXPECT_COLOUR(picture, -0.915, 0.165, kWhite);
    // The head piece on the query from 10 to 52, the tail piece from 52 to 90.
    EXPECT_COLOUR(picture, QueryX(30), barY, kHead);
    EXPECT_COLOUR(picture, QueryX(50), barY, kHead);
    EXPECT_COLOUR(picture, QueryX(54), barY, kTail);
    EXPECT_COLOUR(picture, QueryX(88), barY, kTail);
    // On the genome (0.2 down to 0.155): the head piece from 10058 to the site's end, the tail piece
    // from the site's start to 10038, neither past the site.
    const double genomeY = 0.18;
    EXPECT_COLOUR(picture, 0.1, genomeY, kHead);
    EXPECT_COLOUR(picture, 0.495, genomeY, kHead);
    EXPECT_COLOUR(picture, 0.505, genomeY, kWhite);
    EXPECT_COLOUR(picture, 0.515, genomeY, kWhite);
    EXPECT_COLOUR(picture, -0.495, genomeY, kTail);
    EXPECT_COLOUR(picture, -0.505, genomeY, kWhite);
    EXPECT_COLOUR(picture, -0.13, genomeY, kTail);
    EXPECT_COLOUR(picture, 0.0, genomeY, kBand);
    EXPECT_COLOUR(picture, 0.0, 0.15, kBand);
    // The query's name above its bar, its strand after it, the title above the row.
    EXPECT_TRUE(AnyDark(picture, -0.92, -0.85, 0.32, 0.36)) << "no query name";
    EXPECT_TRUE(AnyDark(picture, -0.61, -0.55, 0.16, 0.2)) << "no strand";
    EXPECT_TRUE(AnyDark(picture, -0.92, -0.5, 0.92, 0.96)) << "no title";
}

TEST_F(SequencePictureTest, TheQueryStaysOnTheScreenWhenZoomedWhileTheGenomePiecesGrow) {
    const StructureViewerInput input = InputOf(ViewerMode::Circle, SequenceLayerOf(OneCircle()));
    const BgrImage zoomed = PictureOf(input, 2);  // scale 1.21: the tail's genome piece starts at -0.605
    EXPECT_COLOUR(zoomed, -0.915, 0.185, kQueryGrey);
    EXPECT_COLOUR(zoomed, -0.625, 0.185, kQueryGrey);
    EXPECT_COLOUR(zoomed, -0.615, 0.185, kWhite);
    EXPECT_COLOUR(zoomed, QueryX(30), 0.185, kHead);
    // The site's end now lies at screen x 0.5 x 1.21; the genome row stands 1.21^(1/4) higher.
    const double s = 1.21, rowY = 0.18 * std::pow(s, 0.25);
    EXPECT_COLOUR(zoomed, 0.495 * s, rowY, kHead);
    EXPECT_COLOUR(zoomed, 0.51 * s, rowY, kWhite);
}

TEST_F(SequencePictureTest, WithTheGradientEachPieceOfAChainIsAStepLighter) {
    QueryChainDrawing drawing = ThreePieceChain();
    const BgrImage flat = PictureOf(InputOf(ViewerMode::Linear, SequenceLayerOf(drawing, false)));
    const BgrImage lighter = PictureOf(InputOf(ViewerMode::Linear, SequenceLayerOf(drawing, true)));
    // Genome pieces 10000-10030, 10035-10065, 10070-10100; query pieces of 30 of 90 bases.
    const double genomeX[] = {-0.35, 0.0, 0.35};
    const double queryX[] = {15.0 / 90 * 0.27 - 0.92, 45.0 / 90 * 0.27 - 0.92, 75.0 / 90 * 0.27 - 0.92};
    // 0.9 lightens by the factor 2 - sqrt(c): 0.9462, then 0.9720.
    const double red[] = {0.5, 0.65, 0.8}, green[] = {0.2, 0.35, 0.5}, blue[] = {0.9, 0.9462, 0.9720};
    for (int k = 0; k < 3; ++k) {
        EXPECT_COLOUR(flat, genomeX[k], 0.18, Scaled(0.5, 0.2, 0.9));
        const Colour expected = Scaled(red[k], green[k], blue[k]);
        EXPECT_COLOUR(lighter, genomeX[k], 0.18, expected);
        EXPECT_COLOUR(lighter, queryX[k], 0.185, expected);
    }
    // The gaps between the pieces show the site band.
    EXPECT_COLOUR(lighter, -0.175, 0.18, kBand);
}

TEST_F(SequencePictureTest, MismatchesAreBlackAndGapsWhiteOnBothDrawingsButNotPastThePiece) {
    // Site chrT:1000..1020 and a 20-base read, so that one base is 17 pixels on the genome and 5 on
    // the query: head q 1..12 at 1011..1022, tail q 9..20 at 999..1010 (overlap 4, shift 2).
    const SiteKey site{"chrT", 1000, 1020};
    CircleChain circle{{Hit("m", 1, 12, 1011, 1022)}, {Hit("m", 9, 20, 999, 1010)}};
    BlastHit& head = circle.headHits[0];
    head.queryMismatches = {{2, "A/G"}, {10, "C/T"}};    // query bases 3 and 11 (11 lies past the cut at 10)
    head.subjectMismatches = {{2, "A/G"}, {10, "G/A"}};  // genome bases 1013 and 1021 (past the site's end)
    head.subjectIndels = {{6, "AC"}};                    // genome bases 1017..1018
    BlastHit& tail = circle.tailHits[0];
    tail.queryIndels = {{5, "G"}};        // a line at query edge 13
    tail.queryMismatches = {{0, "T/C"}};  // query base 9, which the head piece draws
    QueryCircleDrawing drawing{site, {circle}, {{"m", std::string(20, 'G')}}, {{"m", 2}}};
    StructureViewerInput input = InputOf(ViewerMode::Circle, SequenceLayerOf(drawing));
    input.site = SiteRangeOf(site);
    const BgrImage picture = PictureOf(input);

    const double base = 0.05;  // one genome base in scene units
    auto genomeX = [&](double edge) { return (edge - 1010) * base; };
    auto queryX = [](double edge) { return edge / 20 * 0.3 - 0.92; };
    EXPECT_COLOUR(picture, queryX(2.5), 0.185, kBlack);
    EXPECT_COLOUR(picture, queryX(1.5), 0.185, kHead);
    EXPECT_COLOUR(picture, queryX(10.5), 0.185, kTail) << "a mark of the overlap drawn over the tail piece";
    EXPECT_COLOUR(picture, queryX(8.5), 0.185, kHead) << "a tail mark drawn over the head piece";
    EXPECT_COLOUR(picture, genomeX(1020.5), 0.18, kWhite) << "a mark drawn past the site's end";
    EXPECT_COLOUR(picture, genomeX(1012.5), 0.18, kBlack);
    EXPECT_COLOUR(picture, genomeX(1011.5), 0.18, kHead);
    EXPECT_COLOUR(picture, genomeX(1017.5), 0.18, kWhite);
    EXPECT_COLOUR(picture, genomeX(1018.5), 0.18, kHead);
    // The query gap's white line, between two tail-coloured stretches.
    int whiteColumns = 0;
    for (int x = PixelX(queryX(12), kSize); x <= PixelX(queryX(14), kSize); ++x)
        whiteColumns += Near(PixelAt(picture, x, PixelY(0.185, kSize, -1)), kWhite, 40) ? 1 : 0;
    EXPECT_GE(whiteColumns, 1) << "no query gap line";
}

TEST_F(SequencePictureTest, AnEmptyListDrawsTheTitleWhereOneRowsWouldStandAndNoRow) {
    const BgrImage circles = PictureOf(InputOf(ViewerMode::Circle, SequenceLayer{}));
    const BgrImage chains = PictureOf(InputOf(ViewerMode::Linear, SequenceLayer{}));
    EXPECT_TRUE(AnyDark(circles, -0.92, -0.5, 0.92, 0.96)) << "no title";
    EXPECT_FALSE(AnyDark(circles, -0.92, -0.5, 0.97, 0.995)) << "the title stands higher";
    EXPECT_TRUE(AllWhite(circles, -0.95, -0.55, 0.1, 0.9)) << "something drawn where a row would be";
    EXPECT_TRUE(circles.pixels == chains.pixels);
}

TEST_F(SequencePictureTest, AQueryOfUnknownLengthDrawsItsGenomePiecesWithoutAQueryBar) {
    QueryCircleDrawing drawing = OneCircle();
    drawing.sequences.clear();
    const BgrImage picture = PictureOf(InputOf(ViewerMode::Circle, SequenceLayerOf(drawing)));
    EXPECT_COLOUR(picture, 0.1, 0.18, kHead);
    EXPECT_COLOUR(picture, -0.13, 0.18, kTail);
    EXPECT_COLOUR(picture, -0.915, 0.185, kWhite);
    EXPECT_COLOUR(picture, QueryX(30), 0.185, kWhite);
}

TEST_F(SequencePictureTest, ThreeRowsShareTheHeightFromTop08Down) {
    QueryChainDrawing drawing = ThreePieceChain();
    HitChain second{Hit("r2", 1, 45, 10001, 10045)}, third{Hit("r3", 1, 90, 10011, 10100, false)};
    drawing.chains = {drawing.chains[0], second, third};
    drawing.sequences["r2"] = std::string(90, 'T');
    drawing.sequences["r3"] = std::string(90, 'G');
    const BgrImage picture = PictureOf(InputOf(ViewerMode::Linear, SequenceLayerOf(drawing, false)));
    const Colour linear = Scaled(0.5, 0.2, 0.9);
    // Rows of 0.2: bars at 0.6, 0.4 and 0.2, each 0.01 high on the query and 0.015 on the genome.
    for (double top : {0.6, 0.4, 0.2}) {
        EXPECT_COLOUR(picture, QueryX(10), top - 0.005, linear);
        EXPECT_COLOUR(picture, -0.3, top - 0.008, linear);
        EXPECT_COLOUR(picture, -0.3, top + 0.01, kBand);
    }
    EXPECT_COLOUR(picture, QueryX(60), 0.395, kQueryGrey);  // r2 covers only half of its query
}

TEST_F(SequencePictureTest, TheRowsStandAboveTheGenesOfTheSite) {
    StructureViewerInput input = SmallModelInput(ViewerMode::Linear);  // chrT:10000..11000 with genes
    input.colours.sequence = FlatColours();
    input.sequences.chains = {{Hit("g1", 1, 100, 10201, 10300)}};
    input.sequences.queryLengths = {{"g1", 100}};
    const BgrImage picture = PictureOf(input);
    // The read on the genome, -0.3 .. -0.2, and T1's second coding part below the axis.
    EXPECT_COLOUR(picture, -0.25, 0.18, Scaled(0.5, 0.2, 0.9));
    const Colour cds = At(picture, -0.2, -0.345);
    EXPECT_GT(cds.blue, 2 * cds.red) << Describe(cds);
    // A query a tenth of the site long: a bar 0.03 wide.
    EXPECT_COLOUR(picture, -0.905, 0.185, Scaled(0.5, 0.2, 0.9));
    EXPECT_COLOUR(picture, -0.885, 0.185, kWhite);
}

// The window's own copies: the forms changing the colours, the gradient flag or the drawing after
// the window opened, or a second window opening with other queries, leave its picture as it was.
TEST_F(SequencePictureTest, AnOpenWindowKeepsItsQueriesColoursAndGradientWhenTheFormsChangeThem) {
    session.viewerRun.viewerHelpSuppressed = 1;
    session.formats.seqColours = FlatColours();
    session.formats.sequence.gradientLinearColour = 1;
    QueryChainDrawing chains = ThreePieceChain();
    BgrImage before, after, second;
    RunWhenViewerShown([&](int first) {
        EXPECT_EQ(CurrentScene().mode, ViewerMode::Linear);
        EXPECT_TRUE(CurrentScene().sequences.gradientLinearColour);
        before = ReadWindowPicture();
        session.formats.seqColours = {{0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0}, {0, 1, 0, 0, 1, 0}};
        session.formats.sequence.gradientLinearColour = 0;
        chains.chains.clear();
        RunWhenViewerShown([&](int secondWindow) {
            EXPECT_EQ(CurrentScene().mode, ViewerMode::Circle);
            second = ReadWindowPicture();
            glutSetWindow(first);
            after = ReadWindowPicture();
            CloseViewerWindow(secondWindow);
        });
        EXPECT_TRUE(ShowViewerHelpThenOpenStructure(session, OneCircle(), SiteLocus{}));
        CloseViewerWindow(first);
    });
    EXPECT_TRUE(ShowViewerHelpThenOpenStructure(session, chains, SiteLocus{}));
    ASSERT_EQ(before.width, kSize);
    EXPECT_COLOUR(before, 0.35, 0.18, Scaled(0.8, 0.5, 0.9720));  // the third piece, lightened twice
    EXPECT_TRUE(after.pixels == before.pixels) << "the open window followed what the forms changed later";
    EXPECT_COLOUR(second, 0.1, 0.18, Scaled(0, 1, 0));  // the second window takes the colours of its opening
    EXPECT_FALSE(second.pixels == before.pixels);
}

TEST_F(SequencePictureTest, ACapturedPictureOfADrawingIsTheWindowsPicture) {
    session.formats.seqColours = FlatColours();
    const std::string bmp = workspace + "circle.bmp";
    const ViewerCaptureResult result =
        CaptureViewerPicture(SequenceCaptureRequest(OneCircle(), SiteLocus{}, session.formats, bmp, 2));
    ASSERT_TRUE(result.written);
    EXPECT_NEAR(result.view.scaleX, 1.21f, 1e-5);
    const BgrImage written = ReadBmp(bmp).image;
    const ViewerView zoomed = result.view;
    auto at = [&](double sceneX, double screenY) {
        return PixelAt(written, PixelX(sceneX, kSize, zoomed), PixelY(screenY, kSize, -1));
    };
    const double rowY = 0.18 * std::pow(1.21, 0.25);
    EXPECT_TRUE(Near(at(0.49, rowY), kHead, 8)) << Describe(at(0.49, rowY));
    EXPECT_TRUE(Near(at(-0.49, rowY), kTail, 8)) << Describe(at(-0.49, rowY));
    EXPECT_TRUE(Near(PixelAt(written, PixelX(-0.625, kSize), PixelY(0.185, kSize, -1)), kQueryGrey, 8));

    const ViewerCaptureResult linear = CaptureViewerPicture(
        SequenceCaptureRequest(ThreePieceChain(), SiteLocus{}, session.formats, workspace + "linear.bmp"));
    EXPECT_TRUE(linear.written);
    EXPECT_FALSE(ReadBmp(workspace + "linear.bmp").image.pixels == ReadBmp(bmp).image.pixels);
}

}  // namespace
}  // namespace tallowby::test
