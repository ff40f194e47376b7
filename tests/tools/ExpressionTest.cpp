// The expression tool's core: the Chrom field's cut, the expression file reader, and Draw's steps
// up to the viewer, in order.

#include "genome/AnnotationModel.h"
#include "site/SiteDraw.h"
#include "support/TestWorkspace.h"
#include "tools/Expression.h"

namespace tallowby::test {
namespace {

// Built by joining the TALLOWBY_EXAMPLES path with a literal; it is the default annotation that
// Prepare passes to PrepareExpressionView.
const std::string kGtf = TALLOWBY_EXAMPLES "/CFLAR_HIPK3.gtf";

// Each row gives one text and whether each of two cutters accepts it, so a single table sets
// CutExpressionSiteText against ParseSiteText.
struct CutCase {
    const char* text;
    bool cutHere;        // the expression tool cuts it
    bool cutBySiteForm;  // the site form cuts it
};

class ChromFieldCuts : public ::testing::TestWithParam<CutCase> {};

// Both cutters' answers must match the row. Every text the expression cutter accepts must come out
// as chr1, 100 and 200. For example, "chr1_100_2_00" must give end "200", and "chr1:100..200" is
// accepted here although the site form refuses it.
TEST_P(ChromFieldCuts, SkipSeparatorsAfterTheEndPartUnlikeTheSiteForm) {
    const CutCase& c = GetParam();
    std::optional<SiteFields> fields = CutExpressionSiteText(c.text);
    ASSERT_EQ(fields.has_value(), c.cutHere);
    EXPECT_EQ(ParseSiteText(c.text).has_value(), c.cutBySiteForm);
    // Rows the expression cutter refuses have no fields to check.
    if (!fields) return;
    EXPECT_EQ(fields->chrom, "chr1");
    EXPECT_EQ(fields->start, "100");
    EXPECT_EQ(fields->end, "200");
}

// "chr1:100-200" and a bare "chr1" are refused by both cutters.
INSTANTIATE_TEST_SUITE_P(Texts, ChromFieldCuts,
                         ::testing::Values(CutCase{"chr1:100..200", true, false}, CutCase{"chr1:100.200", true, true},
                                           CutCase{"chr1 100 200", true, true}, CutCase{"chr1\t100\t200", true, true},
                                           CutCase{"chr1_100_2_00", true, true}, CutCase{"chr1:100-200", false, false},
                                           CutCase{"chr1", false, false}));

// Values of single positions, as a file of position and value lines gives them.
ExpressionValues Points(std::initializer_list<std::pair<int, double>> points) {
    ExpressionValues values;
    // Each pair becomes a run that starts and ends at its position, in the layout start → {end,
    // value}; a repeated position keeps the later value.
    for (const auto& [position, value] : points) values[position] = {position, value};
    return values;
}

class ExpressionTest : public WorkspaceTest {
protected:
    // The values are seeded with position 1 before reading. Expectations that lack that entry show
    // the reader drops what the map held before. The read itself must report success.
    ExpressionValues Read(const std::string& text, const std::string& chrom = "chr1") {
        WriteFile(workspace + "e.txt", text);
        ExpressionValues values = Points({{1, 1}});
        EXPECT_TRUE(ReadExpressionFile(workspace + "e.txt", chrom, values));
        return values;
    }
};

// Lines of other chromosomes, including "Chr1" with another case, are dropped. A fourth field that
// is not a number is ignored. Position 500 appears twice and keeps its later value, 9.
TEST_F(ExpressionTest, OnlyTheSiteChromosomesLinesAreKept) {
    EXPECT_EQ(Read("chr1\t500\t12\textra\nchr10\t600\t5\nchr1\t700\t3\nchr1\t500\t9\nChr1\t800\t1\n"),
              Points({{500, 9}, {700, 3}}));
    // A leading UTF-8 byte order mark and a CRLF ending still give the line, while the line that
    // opens with a tab yields nothing.
    EXPECT_EQ(Read("\xEF\xBB\xBF"
                   "chr1\t5\t7\r\n\tchr1\t6\t1\n"),
              Points({{5, 7}}));
    // A value with no leading number reads as 0 and is not skipped.
    EXPECT_EQ(Read("chr1\t5\tmany\n"), Points({{5, 0}}));
    // Nothing above counts as malformed, so no status was posted.
    EXPECT_TRUE(platform->statuses.empty());
}

TEST_F(ExpressionTest, LinesWithoutTwoTabsAreSkippedAndCountedOnce) {
    EXPECT_EQ(Read("chr1 5 7\nchr1\t6\t2\n\nchr1\t7\nchr2\n"), Points({{6, 2}}));
    EXPECT_EQ(platform->statuses,
              std::vector<std::string>{"Skipped 3 malformed lines of " + workspace + "e.txt (first: line 1)."});
}

TEST_F(ExpressionTest, BedGraphLinesGiveTheirValueToEveryPositionOfTheirSpan) {
    // Four fields, whole numbers in the second and third, a number in the fourth: chrom, 0-based
    // start, end, value. A later line overrides the part of an earlier span it covers.
    ExpressionValues expected;
    // The expected runs are built with AssignExpression itself. The 0-based start 100 becomes
    // 101..200, and "149 150" covers position 150 only.
    AssignExpression(expected, 101, 200, 2.5);
    AssignExpression(expected, 150, 150, 4);
    expected[500] = {500, 12};
    EXPECT_EQ(Read("chr1\t100\t200\t2.5\nchr1\t149\t150\t4\nchr1\t500\t12\textra\n"), expected);
    // A span of two billion positions stays one entry, so spans are stored as runs and not
    // position by position.
    ExpressionValues values = Read("chr1\t0\t2000000000\t1e-3\n");
    EXPECT_EQ(values.size(), 1u);
    EXPECT_DOUBLE_EQ(ExpressionAt(values, 1), 0.001);
    EXPECT_DOUBLE_EQ(ExpressionAt(values, 2000000000), 0.001);
    // Position 0 lies before the 1-based span, and ExpressionAt gives 0 where no run covers.
    EXPECT_DOUBLE_EQ(ExpressionAt(values, 0), 0);
    // Only the leading number of the value field counts: "3.25 reads" gives 3.25 and " +6" gives
    // 6.
    EXPECT_EQ(Read("chr1\t7\t3.25 reads\nchr1\t8\t +6\n"), Points({{7, 3.25}, {8, 6}}));
    EXPECT_TRUE(platform->statuses.empty());
}

TEST_F(ExpressionTest, ValuesThatAreNoFiniteCountAreSkippedAndCounted) {
    // Not-a-number, infinite, negative and overflowing values are refused, as are empty (10..10),
    // reversed and too-long BED spans. Each of the nine lines is counted.
    const std::string lines[] = {"chr1\t5\tnan",    "chr1\t5\tinf",     "chr1\t5\t-3",
                                 "chr1\t5\t1e999",  "chr1\t0\t10\tNaN", "chr1\t0\t10\t-1.5",
                                 "chr1\t10\t10\t1", "chr1\t20\t10\t1",  "chr1\t0\t3000000000\t1"};
    std::string text = "chr1\t1\t1\n";
    for (const std::string& line : lines) text += line + "\n";
    EXPECT_EQ(Read(text + "chr2\t5\tnan\n"), Points({{1, 1}}));
    EXPECT_EQ(platform->statuses,
              std::vector<std::string>{"Skipped 9 malformed lines of " + workspace + "e.txt (first: line 2)."});
}

// Runs map start → {end, value}. [20,45]=3 cuts [10,30] down to 10..19 and [40,50] down to 46..50.
// A span inside one run then splits it in three, and a span over all runs replaces them all.
TEST(ExpressionValuesTest, ALaterSpanKeepsTheOuterPartsOfTheRunsItCovers) {
    ExpressionValues values;
    AssignExpression(values, 10, 30, 1);
    AssignExpression(values, 40, 50, 2);
    AssignExpression(values, 20, 45, 3);
    EXPECT_EQ(values, (ExpressionValues{{10, {19, 1}}, {20, {45, 3}}, {46, {50, 2}}}));
    AssignExpression(values, 25, 25, 4);
    EXPECT_EQ(values, (ExpressionValues{{10, {19, 1}}, {20, {24, 3}}, {25, {25, 4}}, {26, {45, 3}}, {46, {50, 2}}}));
    AssignExpression(values, 1, 100, 0);
    EXPECT_EQ(values, (ExpressionValues{{1, {100, 0}}}));
}

// Site, tools, model and pipeline are members, so one test's calls share them and their state can
// be checked after PrepareExpressionView.
class ExpressionDrawTest : public ExpressionTest {
protected:
    // The site text is stored first, then the view is prepared with a GTF annotation and the two
    // paths; an empty path means no file.
    bool Prepare(const std::string& chrom, const std::string& start, const std::string& end, const std::string& linear,
                 const std::string& fusion, const std::string& annotation = kGtf) {
        StoreSiteFields(site, chrom, start, end);
        return PrepareExpressionView(site, {annotation, AnnotationType::Gtf, linear, fusion}, tools, model, pipeline);
    }
    CurrentSite site;
    ToolState tools;
    AnnotationModel model;
    SitePipelineState pipeline;
};

// The seeded linear values show that a missing linear file clears them. The fusion file is matched
// by the site's chromosome text "HIPK3", so the CFLAR line is dropped. The annotation load fills
// the model and pipeline, and its status is reset to "" afterwards.
TEST_F(ExpressionDrawTest, AFusionFileAloneIsEnough) {
    WriteFile(workspace + "f.txt", "HIPK3\t29741\t306\nHIPK3\t30839\t300\nCFLAR\t13625\t7\n");
    tools.linearExpression = Points({{1, 1}});
    ASSERT_TRUE(Prepare("HIPK3", "29740", "30839", "", workspace + "f.txt"));
    EXPECT_TRUE(tools.linearExpression.empty());
    EXPECT_EQ(tools.fusionExpression, Points({{29741, 306}, {30839, 300}}));
    EXPECT_TRUE(platform->messages.empty());
    EXPECT_EQ(model.genesByChrom.count("HIPK3"), 1u);
    EXPECT_FALSE(pipeline.structureByEntry.empty());
    EXPECT_EQ(platform->statuses, (std::vector<std::string>{"reading annotation file...", ""}));
}

// No path gives a notice. A missing linear path gives an error and then the same notice, as if no
// file had been given. The annotation is never read.
TEST_F(ExpressionDrawTest, WithoutAReadableFileNothingIsLoaded) {
    EXPECT_FALSE(Prepare("HIPK3", "29740", "30839", "", ""));
    EXPECT_FALSE(Prepare("HIPK3", "29740", "30839", workspace + "none.txt", ""));
    EXPECT_EQ(platform->MessageTexts(),
              (std::vector<std::string>{"Please input at least one file, linear file or fusion file.",
                                        "The input linear expression file " + workspace + "none.txt dosn't exists.",
                                        "Please input at least one file, linear file or fusion file."}));
    EXPECT_EQ(platform->messages[0].kind, MessageKind::Notice);
    EXPECT_EQ(platform->messages[1].kind, MessageKind::Error);
    EXPECT_TRUE(model.genesByChrom.empty());
}

// Checks run in this order: start after end, a distance of 10001 asked about and refused by
// default, then a non-.gtf annotation. The fusion file stays unread throughout. Answering yes lets
// the same site through.
TEST_F(ExpressionDrawTest, SiteAndAnnotationAreCheckedBeforeAnyFileIsRead) {
    WriteFile(workspace + "f.txt", "HIPK3\t29741\t306\n");
    EXPECT_FALSE(Prepare("HIPK3", "300", "200", "", workspace + "f.txt"));
    EXPECT_FALSE(Prepare("HIPK3", "100", "10101", "", workspace + "f.txt"));  // the distance question, cancelled
    EXPECT_FALSE(Prepare("HIPK3", "100", "200", "", workspace + "f.txt", workspace + "f.txt"));
    const std::vector<std::string> texts = platform->MessageTexts();
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0], "The start site(300) should be smaller than the end site(200).");
    EXPECT_EQ(texts[1], "The distance between your start site(100) and end site(10101) is 10001.\nAre you sure?");
    EXPECT_EQ(texts[2].rfind("The gtf annotation file should be *.gtf. Your input annotation file is *.txt", 0), 0u);
    EXPECT_EQ(platform->messages[2].kind, MessageKind::Error);
    EXPECT_TRUE(tools.fusionExpression.empty());
    platform->answers = {true};
    EXPECT_TRUE(Prepare("HIPK3", "100", "10101", "", workspace + "f.txt"));
}

// The gzip stream is cut at 20000 bytes, so decompressing it fails part way. This needs gzip and
// head on the shell path.
TEST_F(ExpressionDrawTest, AnExpressionFileThatFailsPartWayStopsDraw) {
    const std::string path = workspace + "f.txt.gz";
    std::string lines;
    for (int i = 0; i < 20000; ++i) lines += "HIPK3\t" + std::to_string(i) + "\t" + std::to_string(i % 97) + "\n";
    WriteFile(workspace + "f.txt", lines);
    ASSERT_EQ(RunShell("gzip -c " + ShellQuote(workspace + "f.txt") + " | head -c 20000 > " + ShellQuote(path)).status,
              0);
    EXPECT_FALSE(Prepare("HIPK3", "29740", "30839", workspace + "f.txt", path));
    // The failure gives exactly one message and keeps neither the fusion values nor the
    // annotation.
    ASSERT_EQ(platform->messages.size(), 1u);
    EXPECT_EQ(platform->messages[0].text.rfind("Failed to read " + path, 0), 0u) << platform->messages[0].text;
    EXPECT_TRUE(tools.fusionExpression.empty());
    EXPECT_TRUE(model.genesByChrom.empty());
}

}  // namespace
}  // namespace tallowby::test
