// Reading blastn's lines: orientation, the hit filter, lines outside the format, group order.

#include "SequenceTestSupport.h"
#include "align/HitParsing.h"
#include "support/TestWorkspace.h"

#include <gtest/gtest.h>

#include <climits>

namespace tallowby::test {
namespace {

struct FilterCase {
    const char* name;
    HitLineFields fields;
    bool filed;
};

class HitFilter : public ::testing::TestWithParam<FilterCase> {};

// Each case files one line for a 100-base query q1 and expects the outcome and the {q1, chr1}
// group to agree: one hit when filed, no group at all when refused.
TEST_P(HitFilter, FilesWhatPassesAtThreshold5) {
    SequenceResults results;
    AddQuery(results, "q1", 100);
    HitLine outcome = ParseHitLine(BlastLine(GetParam().fields), results.querySequences, results.hitsByQueryChrom);
    EXPECT_EQ(outcome, GetParam().filed ? HitLine::Filed : HitLine::Refused);
    EXPECT_EQ(results.hitsByQueryChrom.count({"q1", "chr1"}), GetParam().filed ? 1u : 0u);
}

// Builds a piece at query qstart to 60 with one mismatch; the cases built from it differ only in
// their E-value text, so those cases test how that text is read and compared with the bound.
HitLineFields Mismatched(int qstart, const char* evalue) {
    HitLineFields f;
    f.qstart = qstart;
    f.qend = 60;
    f.mismatch = 1;
    f.evalue = evalue;
    return f;
}

// Builds a piece with no mismatch set whose subject runs 1000 past the query positions; with the
// loose E-value 7, these cases expect a piece at query position 1 or ending at 99 of 100 to be
// filed and one ending at 100 to be refused.
HitLineFields Exact(int qstart, int qend, const char* evalue) {
    HitLineFields f;
    f.qstart = qstart;
    f.qend = qend;
    f.sstart = 1000 + qstart;
    f.send = 1000 + qend;
    f.evalue = evalue;
    return f;
}

// The name generator turns each case's name into the test name, so every name must be a valid test
// identifier and unique.
INSTANTIATE_TEST_SUITE_P(Cases, HitFilter,
                         ::testing::Values(FilterCase{"AnchoredAtTheStart", Exact(1, 30, "7"), true},
                                           FilterCase{"EndingOneBeforeTheQueryEnd", Exact(40, 99, "7"), true},
                                           FilterCase{"EndingAtTheQueryEndIsDecidedByItsEvalue", Exact(40, 100, "7"),
                                                      false},
                                           FilterCase{"EvalueEqualToTheBoundIsRefused", Mismatched(5, "1e-05"), false},
                                           FilterCase{"EvalueBelowTheBound", Mismatched(5, "2e-06"), true},
                                           FilterCase{"ZeroIsTheBestEvalue", Mismatched(5, "0.0"), true},
                                           FilterCase{"UpperCaseExponentIsANumber", Mismatched(5, "3E-41"), true},
                                           FilterCase{"APositiveExponentIsLarge", Mismatched(5, "2e+03"), false},
                                           FilterCase{"TextThatIsNoNumber", Mismatched(5, "abc"), false},
                                           FilterCase{"NumberFollowedByText", Mismatched(5, "1e-20x"), false},
                                           FilterCase{"EmptyEvalue", Mismatched(5, ""), false}),
                         [](const auto& info) { return std::string(info.param.name); });

// send below sstart marks the minus strand; the query span is mirrored on its 100 bases as 101 -
// q, so 11..40 becomes 61..90, and the subject span is put in ascending order.
TEST(HitParsing, AMinusStrandHitIsMirroredOntoTheQuerysComplement) {
    SequenceResults results;
    AddQuery(results, "q1", 100);
    HitLineFields f;
    f.qstart = 11;
    f.qend = 40;
    f.sstart = 5029;
    f.send = 5000;
    f.qseq = "ACGTT";
    std::optional<BlastHit> hit = ParseHitFields(BlastLine(f), results.querySequences);
    ASSERT_TRUE(hit);
    EXPECT_EQ((std::vector<int>{hit->qstart, hit->qend, hit->sstart, hit->send}),
              (std::vector<int>{61, 90, 5000, 5029}));
    EXPECT_FALSE(hit->plusStrand);
    EXPECT_EQ(hit->qseq, "ACGTT");  // the texts stay as blastn wrote them
    // The E-value and bit score are never set here, so they come from the field defaults that
    // BlastLine writes.
    EXPECT_EQ(hit->evalue, "1e-20");
    EXPECT_FLOAT_EQ(hit->bitscore, 90.0f);
}

// A damaged line (found by fuzzing) with query positions at the ends of the int range: mirroring
// them onto the complement must neither overflow nor wrap round to the other end.
TEST(HitParsing, PositionsFarOutsideTheQueryAreHeldWithinTheIntRangeWhenMirrored) {
    SequenceResults results;
    AddQuery(results, "q1", 100);
    // The fields are query, subject, identity, length, mismatches, gap opens, qstart, qend,
    // sstart, send, E-value, bit score and the two texts; send 52 below sstart 500 makes this a
    // minus-strand hit.
    std::optional<BlastHit> hit =
        ParseHitFields("q1,chr1,90.000,30,2,1,-21474836491,5134,500,52,1e-5,20,ACGT,ACGT", results.querySequences);
    ASSERT_TRUE(hit);
    // Mirroring as 101 - q turns qend 5134 into the new start -5033, and the huge negative qstart
    // into a new end held at INT_MAX.
    EXPECT_EQ((std::vector<int>{hit->qstart, hit->qend}), (std::vector<int>{-5033, INT_MAX}));
    // The hit filter's look at the query's end takes the same care (the sanitized build catches it).
    EXPECT_EQ(ParseHitLine("q1,chr1,90.000,30,2,1,5,-99999999999,52,500,1e-5,20,ACGT,ACGT", results.querySequences,
                           results.hitsByQueryChrom),
              HitLine::Refused);
}

TEST(HitParsing, LinesOutsideTheFormatOrOfUnknownQueriesAreSkippedAndAddNothing) {
    SequenceResults results;
    AddQuery(results, "q1", 100);
    results.querySequences["empty"] = "";
    std::string good = BlastLine({});
    // Dropping the last comma field leaves 13 of the 14 fields.
    std::string thirteen = good.substr(0, good.rfind(','));
    HitLineFields unknown;
    unknown.query = "q9";
    HitLineFields empty;
    empty.query = "empty";
    EXPECT_EQ(ParseHitLine(thirteen, results.querySequences, results.hitsByQueryChrom), HitLine::Skipped);
    EXPECT_EQ(ParseHitLine(BlastLine(unknown), results.querySequences, results.hitsByQueryChrom), HitLine::Skipped);
    EXPECT_EQ(ParseHitLine(BlastLine(empty), results.querySequences, results.hitsByQueryChrom), HitLine::Skipped);
    // An empty line has its own outcome, Empty, and is not counted as Skipped.
    EXPECT_EQ(ParseHitLine("", results.querySequences, results.hitsByQueryChrom), HitLine::Empty);
    EXPECT_TRUE(results.hitsByQueryChrom.empty());
    // The unknown q9 must not be added to the query map while it is looked up.
    EXPECT_EQ(results.querySequences.size(), 2u);
}

class HitFile : public WorkspaceTest {};

// Reads the file into results as the sequence search does; false when it could not be read whole.
bool ReadInto(SequenceResults& results, const std::string& path) {
    std::optional<HitGroups> hits = ReadBlastHits(path, results.querySequences);
    // On failure the groups are emptied, so nothing read before the failure is kept.
    results.hitsByQueryChrom = hits ? std::move(*hits) : HitGroups{};
    return hits.has_value();
}

TEST_F(HitFile, GroupsFollowQueryThenChromosomeInByteOrderAndHitsTheirFileOrder) {
    SequenceResults results;
    // The ids q1, q2 and q10 show byte order: q10 sorts before q2 because '1' is below '2'.
    for (const char* id : {"q1", "q2", "q10"}) AddQuery(results, id, 700);
    auto line = [](const char* query, const char* chrom, int sstart) {
        HitLineFields f;
        f.query = query;
        f.chrom = chrom;
        f.sstart = sstart;
        f.send = sstart + 49;
        return BlastLine(f) + "\n";
    };
    // A line of a 650-column alignment passes 1023 characters and is read whole.
    HitLineFields wide;
    wide.query = "q1";
    wide.qend = 650;
    wide.send = 1650;
    wide.qseq = wide.sseq = std::string(650, 'C');
    ASSERT_GT(BlastLine(wide).size(), 1023u);
    WriteFile(workspace + "hits.csv", "\xEF\xBB\xBF" + line("q2", "chr1", 500) + line("q10", "chr2", 100) +
                                          line("q10", "chr10", 900) + BlastLine(wide) + "\r\n" +
                                          line("q10", "chr2", 50) + "q1,chr1,broken\n");
    ASSERT_TRUE(ReadInto(results, workspace + "hits.csv"));
    std::vector<HitKey> keys;
    for (const auto& [key, hits] : results.hitsByQueryChrom) keys.push_back(key);
    // chr10 precedes chr2 for the same reason q10 precedes q2.
    EXPECT_EQ(keys, (std::vector<HitKey>{{"q1", "chr1"}, {"q10", "chr10"}, {"q10", "chr2"}, {"q2", "chr1"}}));
    const HitChain& chr2 = results.hitsByQueryChrom[{"q10", "chr2"}];
    ASSERT_EQ(chr2.size(), 2u);
    // Hits keep their file order: sstart 100 stays before 50 and is not sorted by position.
    EXPECT_EQ(chr2[0].sstart, 100);
    EXPECT_EQ(chr2[1].sstart, 50);
    EXPECT_EQ((results.hitsByQueryChrom[{"q1", "chr1"}][0].sseq), std::string(650, 'C'));
    EXPECT_EQ(platform->statuses.back(), "Skipped 1 malformed lines of " + workspace + "hits.csv (first: line 6).");
}

TEST_F(HitFile, AMissingFileHoldsNoHitsAndADamagedOneIsReportedWithNothingKept) {
    SequenceResults results;
    AddQuery(results, "q1", 100);
    // A missing file counts as read and simply holds no hits.
    EXPECT_TRUE(ReadInto(results, workspace + "absent.csv"));
    EXPECT_TRUE(results.hitsByQueryChrom.empty());
    // A gzip stream cut short: its first lines were readable, and none of them may be used.
    std::string lines;
    for (int i = 0; i < 2000; ++i) lines += BlastLine({}) + "\n";
    WriteFile(workspace + "hits.csv", lines);
    // head keeps only the first 300 bytes of the compressed stream.
    ASSERT_EQ(RunShell("gzip -c " + ShellQuote(workspace + "hits.csv") + " | head -c 300 > " +
                       ShellQuote(workspace + "cut.csv"))
                  .status,
              0);
    EXPECT_FALSE(ReadInto(results, workspace + "cut.csv"));
    EXPECT_TRUE(results.hitsByQueryChrom.empty());
    ASSERT_FALSE(platform->messages.empty());
    // The message must name the cut file's path.
    EXPECT_NE(platform->messages.back().text.find(workspace + "cut.csv"), std::string::npos);
}

}  // namespace
}  // namespace tallowby::test
