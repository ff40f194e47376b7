// Where the sequence pictures put rows, pieces and marks, and how the linear colours lighten along
// a chain: the layout alone, without a window.

#include "viewer/SequenceLayout.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tallowby {
namespace {

// A hit whose adjusted coordinates are its raw ones.
BlastHit Hit(int qstart, int qend, int sstart, int send) {
    BlastHit hit;
    hit.qseqid = "q1";
    hit.qstart = hit.adjQStart = qstart;
    hit.qend = hit.adjQEnd = qend;
    hit.sstart = hit.adjSStart = sstart;
    hit.send = hit.adjSEnd = send;
    return hit;
}

SeqColourSet TestColours() {
    return {{1, 0, 0, 0.8f, 0, 0, 0, 0, 1, 0, 0, 0.8f}, {0.5f, 0.2f, 0.9f, 0.5f, 0.2f, 0.9f}};
}

TEST(SequenceRowsTest, OneRowStandsAtTwoTenthsWithItsTitleAboveAndNoRowsKeepTheTitleThere) {
    const SequenceRows one = PlaceSequenceRows(1);
    EXPECT_DOUBLE_EQ(one.rowHeight, 0.6);
    ASSERT_EQ(one.tops.size(), 1u);
    EXPECT_NEAR(one.tops[0], 0.2, 1e-12);
    EXPECT_NEAR(one.BarHeight(), 0.03, 1e-12);
    EXPECT_NEAR(one.titleY, 0.92, 1e-12);

    const SequenceRows none = PlaceSequenceRows(0);
    EXPECT_TRUE(none.tops.empty());
    EXPECT_NEAR(none.titleY, 0.92, 1e-12);

    const SequenceRows three = PlaceSequenceRows(3);
    ASSERT_EQ(three.tops.size(), 3u);
    EXPECT_NEAR(three.tops[0], 0.6, 1e-12);
    EXPECT_NEAR(three.tops[2], 0.2, 1e-12);
    EXPECT_NEAR(three.titleY, 0.84, 1e-12);
}

TEST(QueryScaleTest, AQueryAsLongAsTheSiteIsThreeTenthsWideAndAnUnknownOneHasNoScale) {
    const QueryScale same = QueryScaleOf(100, 100);
    EXPECT_DOUBLE_EQ(same.width, 0.3);
    EXPECT_DOUBLE_EQ(same.ScreenX(0), -0.92);
    EXPECT_NEAR(same.ScreenX(100), -0.62, 1e-12);
    EXPECT_NEAR(QueryScaleOf(50, 100).ScreenX(25), -0.845, 1e-12);
    EXPECT_FALSE(QueryScaleOf(0, 100).Known());
    EXPECT_DOUBLE_EQ(QueryScaleOf(0, 100).width, 0.0);
    EXPECT_DOUBLE_EQ(QueryScaleOf(10, 0).width, 3.0);  // a zero-length site counts as one base
}

struct LightenCase {
    float before, after;
};
class LightenTest : public ::testing::TestWithParam<LightenCase> {};

TEST_P(LightenTest, OneStepLighter) { EXPECT_NEAR(LightenUnitComponent(GetParam().before), GetParam().after, 1e-5); }

INSTANTIATE_TEST_SUITE_P(Components, LightenTest,
                         ::testing::Values(LightenCase{0.5f, 0.65f}, LightenCase{0.65f, 0.8f}, LightenCase{0.0f, 0.15f},
                                           // from 175/255 on by the factor 2 - sqrt(c)
                                           LightenCase{0.9f, static_cast<float>((2 - std::sqrt(0.9)) * 0.9)},
                                           LightenCase{0.7f, static_cast<float>((2 - std::sqrt(0.7)) * 0.7)},
                                           LightenCase{1.0f, 1.0f}));

TEST(ChainPiecesTest, WithTheGradientEachFurtherPieceIsAStepLighterAndTheStepsAddUp) {
    const HitChain chain{Hit(1, 30, 10001, 10030), Hit(31, 60, 10101, 10130), Hit(61, 90, 10201, 10230)};
    const std::vector<SequencePiece> flat = ChainPieces(chain, false, TestColours());
    const std::vector<SequencePiece> lighter = ChainPieces(chain, true, TestColours());
    ASSERT_EQ(lighter.size(), 3u);
    const float expected[] = {0.5f, 0.65f, 0.8f};
    for (size_t k = 0; k < 3; ++k) {
        EXPECT_NEAR(lighter[k].colours.top.red, expected[k], 1e-5) << "piece " << k;
        EXPECT_NEAR(lighter[k].colours.bottom.red, expected[k], 1e-5) << "piece " << k;
        EXPECT_NEAR(flat[k].colours.top.red, 0.5f, 1e-6);
        EXPECT_EQ(lighter[k].hit, &chain[k]);
    }
    EXPECT_NEAR(lighter[2].colours.top.green, 0.5f, 1e-5);
    EXPECT_DOUBLE_EQ(lighter[1].span.queryFrom, 30);
    EXPECT_DOUBLE_EQ(lighter[1].span.queryTo, 60);
    EXPECT_DOUBLE_EQ(lighter[1].span.genomeFrom, 10100);
    EXPECT_DOUBLE_EQ(lighter[1].span.genomeTo, 10130);
}

TEST(ChainPiecesTest, ShortColourEntriesGiveGreyInsteadOfReadingPastThem) {
    const HitChain chain{Hit(1, 30, 10001, 10030)};
    const std::vector<SequencePiece> pieces = ChainPieces(chain, true, SeqColourSet{{1, 0, 0}});
    EXPECT_FLOAT_EQ(pieces[0].colours.top.red, 0.5f);
    EXPECT_FLOAT_EQ(HeadColours({}).bottom.green, 0.5f);
}

// A read over the junction of chrT:10000..10100 with a junction overlap of 4 bases, placed with a
// shift of 2: the head piece runs past the site's end and the tail piece starts before its start.
CircleChain ShiftedCircle() {
    return {{Hit(1, 10, 10041, 10050), Hit(11, 54, 10059, 10102)}, {Hit(51, 90, 9999, 10038)}};
}

TEST(CirclePiecesTest, TheJunctionPiecesMeetAtTheShiftedJunctionAndReachTheSiteEnds) {
    const CircleChain circle = ShiftedCircle();
    const std::vector<SequencePiece> pieces = CirclePieces(circle, 2, {"chrT", 10000, 10100}, TestColours());
    ASSERT_EQ(pieces.size(), 3u);
    // The first head piece as it lies, in the head colours.
    EXPECT_DOUBLE_EQ(pieces[0].span.queryFrom, 0);
    EXPECT_DOUBLE_EQ(pieces[0].span.queryTo, 10);
    EXPECT_DOUBLE_EQ(pieces[0].span.genomeFrom, 10040);
    EXPECT_DOUBLE_EQ(pieces[0].span.genomeTo, 10050);
    EXPECT_FLOAT_EQ(pieces[0].colours.top.red, 1);
    // Head junction piece: query up to 54 - 4 + 2, genome up to the site's end.
    EXPECT_DOUBLE_EQ(pieces[1].span.queryFrom, 10);
    EXPECT_DOUBLE_EQ(pieces[1].span.queryTo, 52);
    EXPECT_DOUBLE_EQ(pieces[1].span.genomeFrom, 10058);
    EXPECT_DOUBLE_EQ(pieces[1].span.genomeTo, 10100);
    EXPECT_FLOAT_EQ(pieces[1].colours.bottom.red, 0.8f);
    // Tail junction piece: query from 51 - 1 + 2, genome from the site's start.
    EXPECT_DOUBLE_EQ(pieces[2].span.queryFrom, 52);
    EXPECT_DOUBLE_EQ(pieces[2].span.queryTo, 90);
    EXPECT_DOUBLE_EQ(pieces[2].span.genomeFrom, 10000);
    EXPECT_DOUBLE_EQ(pieces[2].span.genomeTo, 10038);
    EXPECT_FLOAT_EQ(pieces[2].colours.top.blue, 1);
    EXPECT_EQ(pieces[2].hit, &circle.tailHits[0]);
}

TEST(CirclePiecesTest, WithoutATailTheHeadPiecesAreDrawnAsTheyLie) {
    const CircleChain headOnly{{Hit(11, 54, 10059, 10102)}, {}};
    const std::vector<SequencePiece> pieces = CirclePieces(headOnly, 2, {"chrT", 10000, 10100}, TestColours());
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_DOUBLE_EQ(pieces[0].span.queryTo, 54);
    EXPECT_DOUBLE_EQ(pieces[0].span.genomeTo, 10102);
}

TEST(VariantMarksTest, MarksInsideThePieceAreKeptAndThoseInTheJunctionOverlapLeftOut) {
    BlastHit head = Hit(11, 54, 10059, 10102);
    // Inside: query base 21 and genome base 10069; in the overlap the tail piece draws: query base
    // 53 and genome base 10101.
    head.queryMismatches = {{10, "A/G"}, {42, "C/T"}};
    head.subjectMismatches = {{10, "A/G"}, {42, "C/T"}};
    // A query gap inside, one past the cut; a genome gap run of 4 bases over the site's end.
    head.queryIndels = {{20, "AC"}, {43, "G"}};
    head.subjectIndels = {{39, "ACGT"}};
    const PieceSpan piece{10, 52, 10058, 10100};
    const VariantMarkSpans marks = VariantMarksInPiece(head, piece);
    ASSERT_EQ(marks.queryMismatches.size(), 1u);
    EXPECT_DOUBLE_EQ(marks.queryMismatches[0].first, 20);
    EXPECT_DOUBLE_EQ(marks.queryMismatches[0].second, 21);
    ASSERT_EQ(marks.genomeMismatches.size(), 1u);
    EXPECT_DOUBLE_EQ(marks.genomeMismatches[0].first, 10068);
    ASSERT_EQ(marks.queryGapLines.size(), 1u);
    EXPECT_DOUBLE_EQ(marks.queryGapLines[0], 30);
    ASSERT_EQ(marks.genomeGaps.size(), 1u);
    EXPECT_DOUBLE_EQ(marks.genomeGaps[0].first, 10097);
    EXPECT_DOUBLE_EQ(marks.genomeGaps[0].second, 10100);  // cut at the piece's end, not 10101
}

}  // namespace
}  // namespace tallowby
