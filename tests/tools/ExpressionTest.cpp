// The expression tool's core: the Chrom field's cut, the expression file reader, and Draw's steps
// up to the viewer, in order.

#include "genome/AnnotationModel.h"
#include "site/SiteDraw.h"
#include "support/TestWorkspace.h"
#include "tools/Expression.h"

namespace tallowby::test {
namespace {

const std::string kGtf = TALLOWBY_EXAMPLES "/CFLAR_HIPK3.gtf";

struct CutCase {
    const char* text;
    bool cutHere;        // the expression tool cuts it
    bool cutBySiteForm;  // the site form cuts it
};

class ChromFieldCuts : public ::testing::TestWithParam<CutCase> {};

TEST_P(ChromFieldCuts, SkipSeparatorsAfterTheEndPartUnlikeTheSiteForm) {
    const CutCase& c = GetParam();
    std::optional<SiteFields> fields = CutExpressionSiteText(c.text);
    ASSERT_EQ(fields.has_value(), c.cutHere);
    EXPECT_EQ(ParseSiteText(c.text).has_value(), c.cutBySiteForm);
    if (!fields) return;
    EXPECT_EQ(fields->chrom, "chr1");
    EXPECT_EQ(fields->start, "100");
    EXPECT_EQ(fields->end, "200");
}

INSTANTIATE_TEST_SUITE_P(Texts, ChromFieldCuts,
                         ::testing::Values(CutCase{"chr1:100..200", true, false}, CutCase{"chr1:100.200", true, true},
                                           CutCase{"chr1 100 200", true, true}, CutCase{"chr1\t100\t200", true, true},
                                           CutCase{"chr1_100_2_00", true, true}, CutCase{"chr1:100-200", false, false},
                                           CutCase{"chr1", false, false}));

class ExpressionTest : public WorkspaceTest {
protected:
    ExpressionValues Read(const std::string& text, const std::string& chrom = "chr1") {
        WriteFile(workspace + "e.txt", text);
        ExpressionValues values{{1, 1}};
        EXPECT_TRUE(ReadExpressionFile(workspace + "e.txt", chrom, values));
        return values;
    }
};

TEST_F(ExpressionTest, OnlyTheSiteChromosomesLinesAreKept) {
    EXPECT_EQ(Read("chr1\t500\t12\textra\nchr10\t600\t5\nchr1\t700\t3\nchr1\t500\t9\nChr1\t800\t1\n"),
              (ExpressionValues{{500, 9}, {700, 3}}));
    EXPECT_EQ(Read("\xEF\xBB\xBF"
                   "chr1\t5\t7\r\n\tchr1\t6\t1\n"),
              (ExpressionValues{{5, 7}}));
    EXPECT_EQ(Read("chr1\t5\tmany\n"), (ExpressionValues{{5, 0}}));
    EXPECT_TRUE(platform->statuses.empty());
}

TEST_F(ExpressionTest, LinesWithoutTwoTabsAreSkippedAndCountedOnce) {
    EXPECT_EQ(Read("chr1 5 7\nchr1\t6\t2\n\nchr1\t7\nchr2\n"), (ExpressionValues{{6, 2}}));
    EXPECT_EQ(platform->statuses,
              std::vector<std::string>{"Skipped 3 malformed lines of " + workspace + "e.txt (first: line 1)."});
}

class ExpressionDrawTest : public ExpressionTest {
protected:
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

TEST_F(ExpressionDrawTest, AFusionFileAloneIsEnough) {
    WriteFile(workspace + "f.txt", "HIPK3\t29741\t306\nHIPK3\t30839\t300\nCFLAR\t13625\t7\n");
    tools.linearExpression = {{1, 1}};
    ASSERT_TRUE(Prepare("HIPK3", "29740", "30839", "", workspace + "f.txt"));
    EXPECT_TRUE(tools.linearExpression.empty());
    EXPECT_EQ(tools.fusionExpression, (ExpressionValues{{29741, 306}, {30839, 300}}));
    EXPECT_TRUE(platform->messages.empty());
    EXPECT_EQ(model.genesByChrom.count("HIPK3"), 1u);
    EXPECT_FALSE(pipeline.structureByEntry.empty());
    EXPECT_EQ(platform->statuses, (std::vector<std::string>{"reading annotation file...", ""}));
}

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

TEST_F(ExpressionDrawTest, AnExpressionFileThatFailsPartWayStopsDraw) {
    const std::string path = workspace + "f.txt.gz";
    std::string lines;
    for (int i = 0; i < 20000; ++i) lines += "HIPK3\t" + std::to_string(i) + "\t" + std::to_string(i % 97) + "\n";
    WriteFile(workspace + "f.txt", lines);
    ASSERT_EQ(RunShell("gzip -c " + ShellQuote(workspace + "f.txt") + " | head -c 20000 > " + ShellQuote(path)).status,
              0);
    EXPECT_FALSE(Prepare("HIPK3", "29740", "30839", workspace + "f.txt", path));
    ASSERT_EQ(platform->messages.size(), 1u);
    EXPECT_EQ(platform->messages[0].text.rfind("Failed to read " + path, 0), 0u) << platform->messages[0].text;
    EXPECT_TRUE(tools.fusionExpression.empty());
    EXPECT_TRUE(model.genesByChrom.empty());
}

}  // namespace
}  // namespace tallowby::test
