// Counting reads per circle site: each read once, where it is placed best over all its sites; linear
// reads across a circle's ends; reads tied between circle sites; the shift and the ratio.

#include "SequenceTestSupport.h"
#include "align/ReadEvidence.h"
#include "align/SampleTable.h"

#include <gtest/gtest.h>

namespace tallowby::test {
namespace {

// A plus-strand piece of `read`: query [qstart, qend], genome from sstart, as filed.
BlastHit Piece(const std::string& read, int qstart, int qend, int sstart, float bitscore,
               const std::string& chrom = "chr1") {
    BlastHit hit;
    hit.qseqid = read;
    hit.sseqid = chrom;
    hit.qstart = hit.adjQStart = qstart;
    hit.qend = hit.adjQEnd = qend;
    hit.sstart = hit.adjSStart = sstart;
    hit.send = hit.adjSEnd = sstart + qend - qstart;
    hit.bitscore = bitscore;
    return hit;
}

// Sample results of 100-base reads built site by site, as the search files them.
class Sample {
public:
    // A circle of `read` at site [start, end): head 1-50 at the end's side, tail 51-100 at the start's.
    Sample& Circle(const std::string& read, int start, int end, float bitscore = 90, int shift = 0,
                   const std::string& chrom = "chr1") {
        AddQuery(results, read, 100);
        CircleChain circle{{Piece(read, 1, 50, end - 49, bitscore, chrom)},
                           {Piece(read, 51, 100, start + 1, bitscore, chrom)}};
        SiteKey site{chrom, start, end};
        results.circleSites[site].push_back(results.FileCircle(std::move(circle)));
        results.junctionShifts[{site, read}] = shift;
        return *this;
    }
    // A linear chain of `read`: one piece of query [1, length of read] from sstart.
    Sample& Linear(const std::string& read, int sstart, float bitscore = 180, int covered = 100) {
        AddQuery(results, read, 100);
        HitChain chain{Piece(read, 1, covered, sstart, bitscore)};
        results.linearSites[{"chr1", sstart - 1, sstart + covered - 1}].push_back(chain);
        return *this;
    }

    SequenceResults results;
};

const SiteKey kA{"chr1", 1000, 2050};
const SiteKey kB{"chr1", 5000, 6000};

TEST(ReadEvidence, AFullLengthLinearReadBeatsItsTwoPiecesElsewhereAndCountsAcrossTheStart) {
    Sample sample;
    sample.Circle("bsj", kA.start, kA.end);
    // Two pieces making a circle at A, but the whole read also lies linear across A's start.
    sample.Circle("repeat", kA.start, kA.end).Linear("repeat", kA.start - 49);
    const auto evidence = CountReadEvidence(sample.results);
    ASSERT_EQ(evidence.size(), 1u);
    const SiteEvidence& a = evidence.at(kA);
    EXPECT_EQ(a.bsj, 1u);
    EXPECT_EQ(a.fsj, 1u);
    EXPECT_EQ(a.ambiguous, 0u);
    ASSERT_TRUE(JunctionRatio(a));
    EXPECT_DOUBLE_EQ(*JunctionRatio(a), 2.0 / 3.0);
}

TEST(ReadEvidence, ACircleTiedWithALinearChainCountsAsLinear) {
    Sample sample;
    sample.Circle("tied", kA.start, kA.end, 90).Linear("tied", 9001, 90);
    const SiteEvidence a = CountReadEvidence(sample.results).at(kA);
    EXPECT_EQ(a.bsj, 0u);
    EXPECT_EQ(a.ambiguous, 0u);
    EXPECT_FALSE(JunctionRatio(a)) << "no bsj and no fsj: NA";
}

TEST(ReadEvidence, AReadTiedBetweenTwoCircleSitesIsAmbiguousAtEachAndBsjAtNone) {
    Sample sample;
    sample.Circle("tied", kA.start, kA.end).Circle("tied", kB.start, kB.end);
    sample.Circle("better", kB.start, kB.end, 95).Circle("better", kA.start, kA.end, 90);
    const auto evidence = CountReadEvidence(sample.results);
    EXPECT_EQ(evidence.at(kA).bsj, 0u);
    EXPECT_EQ(evidence.at(kA).ambiguous, 1u);
    EXPECT_EQ(evidence.at(kB).bsj, 1u) << "the read with the higher mean bit score at B";
    EXPECT_EQ(evidence.at(kB).ambiguous, 1u);
}

TEST(ReadEvidence, HigherCoverageWinsBeforeAHigherBitScore) {
    Sample sample;
    sample.Circle("read", kA.start, kA.end, 60).Linear("read", 9001, 180, 80);
    const SiteEvidence a = CountReadEvidence(sample.results).at(kA);
    EXPECT_EQ(a.bsj, 1u);
}

TEST(ReadEvidence, TwoTiedCirclesOfOneReadAtOneSiteCountOnce) {
    Sample sample;
    sample.Circle("read", kA.start, kA.end).Circle("read", kA.start, kA.end);
    const SiteEvidence a = CountReadEvidence(sample.results).at(kA);
    EXPECT_EQ(a.bsj, 1u);
    EXPECT_EQ(a.ambiguous, 0u);
}

// Where a linear read's piece lies against the site A (start 1000: bases 1000 | 1001; end 2050:
// bases 2050 | 2051), and whether it counts in fsj.
struct CrossingCase {
    const char* name;
    int sstart;  // the piece covers sstart ... sstart + 99
    int before;  // bases before the start that read like the circle's last ones
    int after;   // bases after the end that read like its first ones
    size_t fsj;
};

class Crossing : public ::testing::TestWithParam<CrossingCase> {};

TEST_P(Crossing, CountsWhenOnePieceCoversTheBasesOnBothSides) {
    const CrossingCase& c = GetParam();
    Sample sample;
    sample.Circle("bsj", kA.start, kA.end).Linear("linear", c.sstart);
    sample.results.siteJunctions[kA] = {"AG/GT", c.before, c.after};
    EXPECT_EQ(CountReadEvidence(sample.results).at(kA).fsj, c.fsj);
}

INSTANTIATE_TEST_SUITE_P(ReadEvidence, Crossing,
                         ::testing::Values(CrossingCase{"AcrossTheStart", 1000 - 99 + 1, 0, 0, 1},
                                           CrossingCase{"EndingOnTheBaseBeforeTheStart", 1000 - 99, 0, 0, 0},
                                           CrossingCase{"StartingOnTheCirclesFirstBase", 1001, 0, 0, 0},
                                           CrossingCase{"AcrossTheEnd", 2050 - 98, 0, 0, 1},
                                           CrossingCase{"EndingOnTheCirclesLastBase", 2050 - 99, 0, 0, 0},
                                           CrossingCase{"StartingRightAfterTheEnd", 2051, 0, 0, 0},
                                           CrossingCase{"IntoBasesThatReadLikeTheCirclesEnd", 998, 3, 0, 0},
                                           CrossingCase{"PastBasesThatReadLikeTheCirclesEnd", 997, 3, 0, 1},
                                           CrossingCase{"EndingInBasesThatReadLikeTheCirclesStart", 1002 - 99, 0, 2, 0},
                                           CrossingCase{"PastBasesThatReadLikeTheCirclesStart", 1003 - 99, 0, 2, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ReadEvidence, TheShiftIsThatOfMostBsjReadsAndATieGoesToTheOneNearestZero) {
    Sample sample;
    sample.Circle("r1", kA.start, kA.end, 90, 3).Circle("r2", kA.start, kA.end, 90, 3);
    sample.Circle("r3", kA.start, kA.end, 90, -1).Circle("r4", kA.start, kA.end, 90, -2);
    EXPECT_EQ(CountReadEvidence(sample.results).at(kA).shift, 3);
    sample.Circle("r5", kA.start, kA.end, 90, -1);
    EXPECT_EQ(CountReadEvidence(sample.results).at(kA).shift, -1) << "-1 and 3 tied at two reads each";
}

TEST(SampleTable, RowsWithoutAnnotationNameTheirMotifStrandAndSayNaWithoutReads) {
    Sample sample;
    sample.Circle("tied", kA.start, kA.end).Circle("tied", kB.start, kB.end);
    sample.results.siteJunctions[kA] = {"AC/CT", 0, 0};
    sample.results.siteJunctions[kB] = {"GC/AG", 0, 0};
    const std::optional<std::string> text =
        SampleTableText(sample.results, {TALLOWBY_EXAMPLES "/CFLAR_HIPK3.gtf", AnnotationType::Gtf});
    ASSERT_TRUE(text);
    EXPECT_EQ(*text, std::string(kSampleTableHeader) +
                         "chr1:1001-2050:-\tchr1\t1000\t2050\t-\t.\t0\t0\tNA\t1\tnone\tAC/CT\tNA\n"
                         "chr1:5001-6000:.\tchr1\t5000\t6000\t.\t.\t0\t0\tNA\t1\tnone\tGC/AG\tNA\n");
}

// circHIPK3's site read as if its motif were not canonical: the strand is that of the transcripts
// whose exon boundaries it lies on, the genes and boundaries those the circRNA table gives it.
TEST(SampleTable, AJunctionOffACanonicalMotifTakesTheStrandOfItsExonBoundaries) {
    Sample sample;
    sample.Circle("read", 29740, 30839, 90, 3, "HIPK3");
    sample.results.siteJunctions[{"HIPK3", 29740, 30839}] = {"GC/AG", 0, 0};
    const std::optional<std::string> text =
        SampleTableText(sample.results, {TALLOWBY_EXAMPLES "/CFLAR_HIPK3.gtf", AnnotationType::Gtf});
    ASSERT_TRUE(text);
    EXPECT_EQ(*text, std::string(kSampleTableHeader) +
                         "HIPK3:29741-30839:+\tHIPK3\t29740\t30839\t+\tHIPK3\t1\t0\t1.0000\t0\tboth\tGC/AG\t3\n");
}

}  // namespace
}  // namespace tallowby::test
