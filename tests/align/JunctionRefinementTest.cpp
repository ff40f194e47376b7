// Splitting overlaps of consecutive pieces, placing junctions in a reference window, and the
// mismatch and gap marks of a hit.

#include "align/JunctionPlacement.h"
#include "align/OverlapAdjust.h"
#include "align/VariantMarks.h"
#include "site/SpliceShift.h"

#include <gtest/gtest.h>

namespace tallowby::test {
namespace {

BlastHit Piece(int qstart, int qend, int sstart, int send, std::string qseq = "AAAAA", std::string sseq = "AAAAA") {
    BlastHit hit;
    hit.qseqid = "q1";
    hit.sseqid = "chr1";
    hit.qstart = qstart;
    hit.qend = qend;
    hit.sstart = sstart;
    hit.send = send;
    hit.qseq = std::move(qseq);
    hit.sseq = std::move(sseq);
    return hit;
}

// A model of chr1 whose only exon boundaries are the given positions.
AnnotationModel BoundariesAt(std::initializer_list<int> ends, std::initializer_list<int> starts,
                             const std::string& chrom = "chr1") {
    AnnotationModel model;
    model.genesByChrom[chrom] = {FeatureSpan{}};
    for (int p : ends) model.exonEndIndex[p] = {};
    for (int p : starts) model.exonStartIndex[p] = {};
    return model;
}

std::vector<int> Adjusted(const BlastHit& hit) { return {hit.adjQStart, hit.adjQEnd, hit.adjSStart, hit.adjSEnd}; }

struct SplitCase {
    const char* name;
    AnnotationModel model;
    std::string laterQuery, laterSubject;
    std::vector<int> earlier, later;  // adjusted query start, end, genomic start, end
};

class OverlapSplit : public ::testing::TestWithParam<SplitCase> {};

TEST_P(OverlapSplit, OfACirclesHeadPieces) {
    // E at query 1-50 / genome 1001-1050, F at query 46-100 / genome 2001-2055: they share 5 bases.
    CircleChain circle{
        {Piece(1, 50, 1001, 1050), Piece(46, 100, 2001, 2055, GetParam().laterQuery, GetParam().laterSubject)},
        {Piece(101, 120, 500, 519)}};
    AdjustCircleOverlaps(circle, GetParam().model, true);
    EXPECT_EQ(Adjusted(circle.headHits[0]), GetParam().earlier);
    EXPECT_EQ(Adjusted(circle.headHits[1]), GetParam().later);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OverlapSplit,
    ::testing::Values(SplitCase{"OnExonBoundariesTwoBasesIn",
                                BoundariesAt({1048}, {2003}),
                                "AAAAA",
                                "AAAAA",
                                {1, 48, 1001, 1048},
                                {49, 100, 2004, 2055}},
                      SplitCase{"WithoutBoundariesToTheLaterPieceWhenItStartsAlike",
                                AnnotationModel{},
                                "ACGTA",
                                "ACGTA",
                                {1, 45, 1001, 1045},
                                {46, 100, 2001, 2055}},
                      SplitCase{"WithoutBoundariesToTheEarlierPieceWhenTheLaterStartsWithADifference",
                                AnnotationModel{},
                                "ACGTA",
                                "ACCTA",
                                {1, 50, 1001, 1050},
                                {51, 100, 2006, 2055}},
                      // The model holds another chromosome: its boundaries are no boundaries of chr1.
                      SplitCase{"BoundariesOfAnotherChromosomeCountForNothing",
                                BoundariesAt({1048}, {2003}, "chr2"),
                                "ACGTA",
                                "ACGTA",
                                {1, 45, 1001, 1045},
                                {46, 100, 2001, 2055}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(OverlapSplit, TheSwitchSplitsCirclesWhenSetAndLinearChainsWhenClear) {
    for (bool adjust : {true, false}) {
        HitChain chain{Piece(1, 50, 1001, 1050), Piece(46, 100, 2001, 2055)};
        CircleChain circle{chain, {Piece(101, 120, 500, 519)}};
        AdjustChainOverlaps(chain, AnnotationModel{}, adjust);
        AdjustCircleOverlaps(circle, AnnotationModel{}, adjust);
        const std::vector<int> raw{1, 50, 1001, 1050};
        EXPECT_EQ(Adjusted(chain[0]) == raw, adjust) << adjust;
        EXPECT_EQ(Adjusted(circle.headHits[0]) == raw, !adjust) << adjust;
    }
}

TEST(OverlapSplit, ATailIsSplitFromItsLaterPieceBackward) {
    // Tail pieces run backward along the query: T[1] comes before T[0] on it.
    CircleChain circle{{Piece(1, 40, 3001, 3040)},
                       {Piece(70, 100, 1071, 1101, "AAAAA", "AAAAA"), Piece(41, 72, 1001, 1032)}};
    AdjustCircleOverlaps(circle, AnnotationModel{}, true);
    EXPECT_EQ(Adjusted(circle.tailHits[1]), (std::vector<int>{41, 69, 1001, 1029}));
    EXPECT_EQ(Adjusted(circle.tailHits[0]), (std::vector<int>{70, 100, 1071, 1101}));
}

// A window of the reference around a site [S, E): the text from S - 52 to E + 52.
struct WindowCase {
    const char* name;
    std::string beforeStart;  // the 52 bases before S
    std::string site;         // the bases S ... E - 1
    std::string afterEnd;     // the 52 bases from E on
    int motifShift;
    std::string motif;
};

class WindowMotif : public ::testing::TestWithParam<WindowCase> {};

TEST_P(WindowMotif, IsFoundByTheWindowWalks) {
    const WindowCase& c = GetParam();
    const int start = 1000;
    const int end = start + static_cast<int>(c.site.size());
    AnnotationModel model;
    SpliceShiftResult r = AnalyseSpliceShiftInWindow(start, end, c.beforeStart + c.site + c.afterEnd,
                                                     {model.exonStartIndex, model.exonEndIndex});
    EXPECT_EQ(r.motif, c.motif);
    EXPECT_EQ(r.motifShift, c.motifShift);
}

std::string Filler(const std::string& tail) { return std::string(52 - tail.size(), 'C') + tail; }
std::string FillerAfter(const std::string& head) { return head + std::string(52 - head.size(), 'C'); }

INSTANTIATE_TEST_SUITE_P(
    Cases, WindowMotif,
    ::testing::Values(WindowCase{"InPlace", Filler("AG"), "TTTTTTTTTA", FillerAfter("GT"), 0, "AG/GT"},
                      // The pair lies one base toward smaller positions, and the base before the start equals
                      // the site's last base, so the circle may move there.
                      WindowCase{"OneBaseForward", Filler("AGG"), "TTTTTTTTTG", FillerAfter("TC"), -1, "AG/GT"},
                      WindowCase{"MinusStrandMotif", Filler("AC"), "TTTTTTTTTA", FillerAfter("CT"), 0, "AC/CT"},
                      WindowCase{"NoMotif", Filler("GG"), "TTTTTTTTTA", FillerAfter("GG"), 0, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WindowMotif, AWindowThatDidNotFitGivesTheInitialResult) {
    AnnotationModel model = BoundariesAt({1000}, {1100});
    SpliceShiftResult r = AnalyseSpliceShiftInWindow(1000, 1100, "x", {model.exonStartIndex, model.exonEndIndex});
    EXPECT_EQ(r.motif, "");
    EXPECT_EQ(r.motifShift, 0);
    EXPECT_FALSE(r.bothBoundaries);
}

TEST(WindowMotif, TheCommonBoundaryIsSought20BasesEachWayWhateverTheSiteLength) {
    AnnotationModel model = BoundariesAt({1015}, {1027});
    std::string window = std::string(52, 'C') + std::string(12, 'G') + std::string(52, 'C');
    SpliceShiftResult r = AnalyseSpliceShiftInWindow(1000, 1012, window, {model.exonStartIndex, model.exonEndIndex});
    EXPECT_TRUE(r.bothBoundaries);
    EXPECT_EQ(r.bothShift, 15);
}

TEST(JunctionShift, OneShiftLeavingThePiecesBlocksBoth) {
    // The tail piece ends 2 bases after its start: a motif shift of 3 would leave it.
    CircleChain circle{{Piece(1, 50, 2001, 2050)}, {Piece(51, 53, 1001, 1003)}};
    SpliceShiftResult analysis;
    analysis.motifShift = 3;
    analysis.bothBoundaries = true;
    analysis.bothShift = 1;
    EXPECT_EQ(JunctionShift(circle, analysis), 0);
    analysis.motifShift = 2;
    EXPECT_EQ(JunctionShift(circle, analysis), 2);
    analysis.motifShift = 0;
    EXPECT_EQ(JunctionShift(circle, analysis), 1);
}

TEST(VariantMarks, AMinusStrandHitIsMarkedOnItsReverseComplement) {
    BlastHit hit = Piece(1, 5, 101, 105, "ACGTA", "ACGTT");
    hit.plusStrand = false;
    hit.length = 5;
    hit.mismatch = 1;
    hit.adjQStart = 1, hit.adjQEnd = 5, hit.adjSStart = 101, hit.adjSEnd = 105;
    BlastHit marked = MarkVariants(hit);
    // Query TACGT against subject AACGT: the difference is in the first column.
    EXPECT_EQ(marked.queryMismatches, (std::vector<VariantMark>{{0, "T/A"}}));
    EXPECT_EQ(marked.subjectMismatches, (std::vector<VariantMark>{{0, "T/A"}}));
}

TEST(VariantMarks, GapsShiftTheOffsetsOfEachSideAndRunsAreMarkedOnBoth) {
    //            column 0123456789012345
    std::string query = "AAAA-AAAAACAAAAA";
    std::string subject = "AAAAGAAAAAGAA--A";
    BlastHit hit = Piece(1, 14, 1001, 1014, query, subject);
    hit.length = 16;
    hit.mismatch = 1;
    hit.gapopen = 2;
    hit.adjQStart = 1, hit.adjQEnd = 14, hit.adjSStart = 1001, hit.adjSEnd = 1014;
    BlastHit marked = MarkVariants(hit);
    // The mismatch at column 10 follows one query gap (query offset 9) and no subject gap.
    EXPECT_EQ(marked.queryMismatches, (std::vector<VariantMark>{{9, "C/G"}}));
    EXPECT_EQ(marked.subjectMismatches, (std::vector<VariantMark>{{10, "C/G"}}));
    // The genome's extra G at column 4; the query's extra AA at columns 13-14.
    EXPECT_EQ(marked.queryIndels, (std::vector<VariantMark>{{4, "G"}, {12, "AA"}}));
    EXPECT_EQ(marked.subjectIndels, (std::vector<VariantMark>{{4, "G"}, {13, "AA"}}));
}

TEST(VariantMarks, MarksOutsideTheAdjustedSpanAreLeftOut) {
    BlastHit hit = Piece(1, 10, 1001, 1010, "AAAAAAAAAC", "AAAAAAAAAG");
    hit.length = 10;
    hit.mismatch = 1;
    hit.adjQStart = 1, hit.adjQEnd = 9, hit.adjSStart = 1001, hit.adjSEnd = 1009;
    EXPECT_TRUE(MarkVariants(hit).queryMismatches.empty());
    // A length beyond the texts reads nothing past them.
    hit.adjQEnd = 10, hit.adjSEnd = 1010;
    hit.length = 500;
    EXPECT_EQ(MarkVariants(hit).queryMismatches.size(), 1u);
}

}  // namespace
}  // namespace tallowby::test
