// What the result window's pages list and say: positions best first, the ID info texts in BLAST's
// orientation, the Info page's texts, summary and query_info.txt, and the rows --ids choose.

#include "SequenceTestSupport.h"
#include "align/QueryTexts.h"
#include "align/ResultPositions.h"
#include "support/TestWorkspace.h"

#include <gtest/gtest.h>

namespace tallowby::test {
namespace {

// Builds a chr1 hit whose length is the query span, so 1..50 gives 50; the e-value is fixed, which
// is why every info text below reads "evalue 1e-20".
BlastHit Hit(const std::string& query, int qstart, int qend, int sstart, int send, float bitscore, bool plus = true) {
    BlastHit hit;
    hit.qseqid = query;
    hit.sseqid = "chr1";
    hit.qstart = qstart;
    hit.qend = qend;
    hit.sstart = sstart;
    hit.send = send;
    hit.length = qend - qstart + 1;
    hit.evalue = "1e-20";
    hit.bitscore = bitscore;
    hit.plusStrand = plus;
    return hit;
}

// Two circle sites (the second better scored) and one linear site; q3 has no site.
SequenceResults SomeResults() {
    SequenceResults results;
    // Every query is 100 bases long; q3 gets no piece, so it is the one without a site.
    for (const char* id : {"q1", "q2", "q3", "q4"}) AddQuery(results, id, 100);
    CircleId first = results.FileCircle({{Hit("q1", 1, 50, 2001, 2050, 40)}, {Hit("q1", 51, 100, 1001, 1050, 40)}});
    CircleId second = results.FileCircle({{Hit("q2", 1, 50, 5001, 5050, 90)}, {Hit("q2", 51, 100, 4001, 4050, 90)}});
    CircleId third = results.FileCircle({{Hit("q1", 1, 50, 5001, 5050, 70)}, {Hit("q1", 51, 100, 4001, 4050, 70)}});
    results.circleSites[{"chr1", 1000, 2050}] = {first};
    // This site holds q2 at bit score 90 and q1 at 70, both above the 40 of q1's circle at
    // 1000..2050.
    results.circleSites[{"chr1", 4000, 5050}] = {second, third};
    // Two linear chains at one site: q4 in two pieces and q1 whole, so q1 has both a linear site
    // and two circle sites.
    results.linearSites[{"chr1", 999, 2050}] = {{Hit("q4", 1, 50, 1000, 1049, 60), Hit("q4", 51, 100, 2001, 2050, 60)},
                                                {Hit("q1", 1, 100, 1001, 1100, 20)}};
    return results;
}

TEST(ResultPositions, SitesAreListedBestScoredFirst) {
    SequenceResults results = SomeResults();
    // PositionText joins chromosome, start and end as "chr:start..end".
    EXPECT_EQ(CirclePositions(results), (std::vector<SiteKey>{{"chr1", 4000, 5050}, {"chr1", 1000, 2050}}));
    EXPECT_EQ(PositionText(CirclePositions(results)[0]), "chr1:4000..5050");
    std::vector<CircleChain> circles = CirclesAt(results, {"chr1", 4000, 5050});
    ASSERT_EQ(circles.size(), 2u);
    EXPECT_EQ(QueryOf(circles[0]), "q2");
    EXPECT_EQ(QueryOf(circles[1]), "q1");
    // A site with nothing filed gives an empty list rather than failing.
    EXPECT_TRUE(CirclesAt(results, {"chr9", 1, 2}).empty());
}

TEST(ResultPositions, IdInfoShowsMinusStrandPiecesAsBlastWroteThem) {
    // q1 of length 100 read on the minus strand: head 61..90 is BLAST's 11..40 on 5029..5000.
    CircleChain circle{{Hit("q1", 1, 60, 5001, 5060, 80.5f, false), Hit("q1", 61, 90, 5070, 5099, 50, false)},
                       {Hit("q1", 91, 100, 4001, 4010, 20, false)}};
    EXPECT_EQ(BuildCircleIdInfo(circle, 100),
              "Query ID: q1  (-)\r\nCircle sequence 5' site:\r\n"
              "Part 1: length 10, qstart 1, qend 10,sstart 4010, send 4001, mismatch 0, gapopen 0, evalue 1e-20, "
              "bitscore 20.000000\r\n"
              "Circle sequence 3' site:\r\n"
              "Part 1: length 30, qstart 11, qend 40, sstart 5099, send 5070, mismatch 0, gapopen 0, evalue 1e-20, "
              "bitscore 50.000000\r\n"
              "Part 2: length 60, qstart 41, qend 100, sstart 5060, send 5001, mismatch 0, gapopen 0, evalue 1e-20, "
              "bitscore 80.500000\r\n");
    // A plus-strand chain keeps its coordinates as filed.
    EXPECT_EQ(BuildChainIdInfo({Hit("q4", 1, 50, 1000, 1049, 60)}, 100),
              "Query ID: q4  (+)\r\nPart 1: length 50, qstart 1, qend 50, sstart 1000, send 1049, mismatch 0, "
              "gapopen 0, evalue 1e-20, bitscore 60.000000\r\n");
}

// `site` is compared only when `valid` says the text should parse.
struct PositionCase {
    const char* text;
    bool valid;
    SiteKey site;
};

class PositionTexts : public ::testing::TestWithParam<PositionCase> {};

TEST_P(PositionTexts, SplitAtTheLastColonAndTheDots) {
    std::optional<SiteKey> site = ParsePositionText(GetParam().text);
    ASSERT_EQ(site.has_value(), GetParam().valid) << GetParam().text;
    if (site) {
        EXPECT_EQ(*site, GetParam().site);
    }
}

// "HLA:A" keeps its inner colon as part of the chromosome. A dash, an empty start, an empty
// chromosome or an end too large for the site are all refused.
INSTANTIATE_TEST_SUITE_P(Cases, PositionTexts,
                         ::testing::Values(PositionCase{"chr1:999..2050", true, {"chr1", 999, 2050}},
                                           PositionCase{"HLA:A:10..20", true, {"HLA:A", 10, 20}},
                                           PositionCase{"chr1:999-2050", false, {}},
                                           PositionCase{"chr1:..2050", false, {}}, PositionCase{":1..2", false, {}},
                                           PositionCase{"chr1:1..99999999999", false, {}}));

class IdRows : public WorkspaceTest {};

TEST_F(IdRows, EachIdTakesTheNextRowOfThatId) {
    const std::vector<std::string> rows{"q1", "q2", "q1"};
    // An empty id list takes every row in order.
    EXPECT_EQ(*RowsForIds(rows, {}, "p"), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(*RowsForIds(rows, {"q1", "q1"}, "p"), (std::vector<int>{0, 2}));
    EXPECT_EQ(*RowsForIds(rows, {"q2", "q1"}, "p"), (std::vector<int>{1, 0}));
    // q2 has only one row, so asking for it a second time fails. The message names the position
    // passed as the third argument.
    EXPECT_FALSE(RowsForIds(rows, {"q2", "q2"}, "chr1:1..5"));
    // An empty id fails with a message of its own, so both failures are recorded in order.
    EXPECT_FALSE(RowsForIds(rows, {"q1", ""}, "p"));  // "--ids q1,"
    EXPECT_EQ(platform->MessageTexts(), (std::vector<std::string>{"No further row of the query q2 at chr1:1..5.",
                                                                  "A query id of the list is empty."}));
}

class InfoPage : public WorkspaceTest {};

TEST_F(InfoPage, TextsSummaryAndQueryInfoFile) {
    QueryTexts texts = BuildQueryTexts(SomeResults());
    // Expected order: q1 and q2, which have circle sites, then q4 with only a linear site, then q3
    // without any.
    EXPECT_EQ(texts.infoQueryOrder, (std::vector<std::string>{"q1", "q2", "q4", "q3"}));
    // Linear sites first, best first; then circle sites, lowest mean bit score first.
    EXPECT_EQ(
        texts.SiteText("q1"),
        "Linear site:\r\nchr1:999..2050\r\nCircle site:\r\nchr1:1000..2050\r\nCircle site:\r\nchr1:4000..5050\r\n");
    // The short form "no_hit" is what query_info.txt writes; "No hit" is the page text.
    EXPECT_EQ(texts.ShortText("q3"), "no_hit");
    EXPECT_EQ(texts.SiteText("q3"), "No hit");
    // The counts 2 + 1 + 1 add up to the 4 queries: q1 is counted only under circle, though it
    // also has a linear site.
    EXPECT_EQ(texts.SummaryLine(),
              "There are 4 query sequences, 2 of them contain circle site, 1 of them contain "
              "linear site, 1 of them don't have match site.");

    const std::string path = workspace + "query_info.txt";
    ASSERT_TRUE(WriteQueryInfo(texts, texts.infoQueryOrder, path));
    // Each line is the id, a tab, then each site as kind:position followed by ';'.
    EXPECT_EQ(ReadFile(path),
              "q1\tlinear:chr1:999..2050;circle:chr1:1000..2050;circle:chr1:4000..5050;\n"
              "q2\tcircle:chr1:4000..5050;\nq4\tlinear:chr1:999..2050;\nq3\tno_hit\n");
    // The folder "absent" does not exist, so the write fails and is reported by name.
    EXPECT_FALSE(WriteQueryInfo(texts, texts.infoQueryOrder, workspace + "absent/query_info.txt"));
    EXPECT_EQ(platform->MessageTexts().back(), "Failed to write " + workspace + "absent/query_info.txt.");
}

TEST(InfoSummary, SummaryForOneQueryAndNone) {
    SequenceResults results;
    AddQuery(results, "q1", 50);
    // With a single query the summary switches to singular wording.
    EXPECT_EQ(BuildQueryTexts(results).SummaryLine(), "There is a query sequence without match site");
    results.linearSites[{"chr1", 0, 50}] = {{Hit("q1", 1, 50, 1, 50, 10)}};
    // Filing one linear site for q1 changes the wording to a linear match.
    EXPECT_EQ(BuildQueryTexts(results).SummaryLine(), "There is a query sequence containing linear site");
    // Results without any query give an empty summary.
    EXPECT_EQ(BuildQueryTexts(SequenceResults{}).SummaryLine(), "");
    // The hand-over text is a '>' header line and the sequence, joined by CRLF.
    EXPECT_EQ(BlastHandOver("q1", "ACGT"), ">q1\r\nACGT");
}

}  // namespace
}  // namespace tallowby::test
