// The files the drawings of chosen queries read, byte for byte, for two circles at the site
// chr1:999..2050: q1 (plus strand, shifted by 2, two head and two tail pieces with mismatches and
// gaps, overlaps split) and q2 (minus strand, one piece each way, no shift recorded). Then the
// R run's checks and a failed write that must stop before R.

#include "QueryCircleExample.h"
#include "align/SequenceDrawInfo.h"
#include "align/SequenceInfoFiles.h"
#include "base/Workspace.h"
#include "support/TestWorkspace.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>

namespace fs = std::filesystem;

namespace tallowby::test {
namespace {

const char* const kSiteFile =
    "2\n"
    "q1\n+\n2\t2\n"
    "601\t60\t390\n1\n611\t1\t439\n0\n"                            // H0, its mismatch
    "900\t151\t0\n0\n1\n917\t2\t132\n"                             // hL reaches the site's end; its 2-base gap
    "0\t101\t950\n0\n0\n"                                          // tL starts at the site's start
    "304\t88\t659\n2\n351\t1\t699\n361\t1\t689\n1\n331\t1\t719\n"  // T0
    "q2\n-\n1\t1\n"
    "1000\t51\t0\n0\n0\n"
    "0\t49\t1002\n0\n0\n";

// Per circle after its heading lines; info_seql.txt and info_seq.txt share them.
const char* const kFirstQueryPieces =
    "0\t60\n1\n10\t1\n0\n"    // H0
    "60\t151\n0\n1\n77\t1\n"  // hL gives up the 3 shared bases and takes the shift: ends at 211
    "211\t101\n0\n0\n"        // tL: start 209 + 2, and it still ends at 312
    "312\t88\n2\n359\t1\n369\t1\n1\n339\t1\n";
const char* const kSecondQueryPieces = "0\t51\n0\n0\n51\t49\n0\n0\n";

TEST(SequenceInfoFiles, SiteFileTellsEveryPieceAndMarkAsSharesOfTheSite) {
    EXPECT_EQ(SequenceSiteFileText(TwoCircles()), kSiteFile);
}

TEST(SequenceInfoFiles, QueryFileTellsThePiecesOnTheirQueries) {
    EXPECT_EQ(SequenceQueryFileText(TwoCircles()),
              std::string("2\nq1\n400\n+\n2\t2\n") + kFirstQueryPieces + "q2\n100\n-\n1\t1\n" + kSecondQueryPieces);
}

TEST(SequenceInfoFiles, DrawInfoCarriesTheSequenceAsItsCoordinatesCountOnIt) {
    std::string second = ReverseComplement("AACGTN" + std::string(94, 'c'));
    EXPECT_EQ(second.substr(94), "NACGTT");
    EXPECT_EQ(SequenceDrawInfoText(TwoCircles()),
              "chr1:999..2050\n2\n"
              "q1\n+\n" +
                  std::string(400, 'a') + "\n2\t2\n" + kFirstQueryPieces + "q2\n-\n" + second + "\n1\t1\n" +
                  kSecondQueryPieces);
}

TEST(SequenceInfoFiles, ReverseComplementUpperCasesAndKeepsOtherLetters) {
    EXPECT_EQ(ReverseComplement("AACGTN"), "NACGTT");
    EXPECT_EQ(ReverseComplement("acgtn"), "NACGT");
    EXPECT_EQ(ReverseComplement("RYacgt-"), "-ACGTYR");
    EXPECT_EQ(ReverseComplement(""), "");
    // No buffer limits the sequence.
    EXPECT_EQ(ReverseComplement(std::string(5000, 'a') + "c"), "G" + std::string(5000, 'T'));
}

TEST(SequenceInfoFiles, NoChosenCircleWritesTheCountZero) {
    QueryCircleDrawing none;
    none.site = {"chr1", 999, 2050};
    EXPECT_EQ(SequenceSiteFileText(none), "0\n");
    EXPECT_EQ(SequenceQueryFileText(none), "0\n");
    EXPECT_EQ(SequenceDrawInfoText(none), "chr1:999..2050\n0\n");
    EXPECT_EQ(BuildChosenQueryText({}), "");
}

TEST(SequenceInfoFiles, ChosenQueryTextListsTailThenHeadPiecesFromTheJunction) {
    EXPECT_EQ(BuildChosenQueryText({FirstCircle(), SecondCircle()}),
              "Chosen query ID: q1  (+)\r\nCircle sequence 5' site:\r\n"
              "Part 1: length 103,start 997, end 1100, mismatch 0, gapopen 0\r\n"
              "Part 2: length 92,start 1300, end 1391, mismatch 2, gapopen 1\r\n"
              "Circle sequence 3' site:\r\n"
              "Part 1: length 157,start 1896, end 2051, mismatch 0, gapopen 1\r\n"
              "Part 2: length 60,start 1600, end 1660, mismatch 1, gapopen 0\r\n"
              "\r\n"
              "Chosen query ID: q2  (-)\r\nCircle sequence 5' site:\r\n"
              "Part 1: length 49,start 999, end 1048, mismatch 0, gapopen 0\r\n"
              "Circle sequence 3' site:\r\n"
              "Part 1: length 55,start 1999, end 2054, mismatch 0, gapopen 0\r\n"
              "\r\n");
}

// Two tied circles of one query stay two records; a circle without junction pieces cannot be told.
TEST(SequenceInfoFiles, TiedCirclesGiveTwoRecordsAndBrokenOnesNone) {
    QueryCircleDrawing drawing = TwoCircles();
    drawing.circles = {SecondCircle(), CircleChain{}, SecondCircle()};
    const std::string record = "q2\n-\n1\t1\n1000\t51\t0\n0\n0\n0\t49\t1002\n0\n0\n";
    EXPECT_EQ(SequenceSiteFileText(drawing), "2\n" + record + record);
}

class SequenceInfoWriting : public WorkspaceTest {
protected:
    void SetUp() override {
        WorkspaceTest::SetUp();
        platform->runProgramsForReal = false;
        // R writes the PDF named by its last argument.
        platform->fakeRunEffect = [](const std::vector<std::string>& arguments) {
            WriteFile(arguments.back(), "%PDF-1.4\n");
        };
    }
    std::string Folder() const { return workspace + "output/R_result/chr1_999_2050"; }
    void MakeScriptAndFormat() {
        WriteFile(workspace + "R_script/Scripts/draw_seq.R", "\n");
        WriteFile(workspace + "R_script/Setting/seq_format.txt", "green_yellow\n2_2\nshow_mis\nshow_gap\n0.8\n");
    }
    QueryCircleDrawing drawing = TwoCircles();
    ToolPathChoice tools;
};

TEST_F(SequenceInfoWriting, WritesTheFilesIntoTheSiteFolderAndDraws) {
    ASSERT_TRUE(WriteSequenceSiteFile(drawing));
    ASSERT_TRUE(WriteSequenceQueryFile(drawing));
    EXPECT_EQ(ReadFile(Folder() + "/info_seqc.txt"), kSiteFile);
    EXPECT_EQ(ReadFile(Folder() + "/info_seql.txt"), SequenceQueryFileText(drawing));

    MakeScriptAndFormat();
    ASSERT_TRUE(DrawChosenSequences(drawing, tools));
    EXPECT_EQ(ReadFile(Folder() + "/info_seq.txt"), SequenceDrawInfoText(drawing));
    ASSERT_EQ(platform->programRuns.size(), 1u);
    EXPECT_EQ(
        platform->programRuns[0],
        (std::vector<std::string>{"Rscript", workspace + "R_script/Scripts/draw_seq.R", Folder() + "/info_seq.txt",
                                  workspace + "R_script/Setting/seq_format.txt", Folder() + "/Seq.pdf"}));
    EXPECT_EQ(platform->opened, std::vector<std::string>{Folder() + "/Seq.pdf"});
    EXPECT_TRUE(platform->messages.empty());
}

TEST_F(SequenceInfoWriting, EachMissingInputStopsTheRunInOrder) {
    EXPECT_FALSE(RunSequenceDrawing(drawing.site, tools));
    WriteFile(workspace + "R_script/Scripts/draw_seq.R", "\n");
    EXPECT_FALSE(RunSequenceDrawing(drawing.site, tools));
    fs::create_directories(Folder());
    EXPECT_FALSE(RunSequenceDrawing(drawing.site, tools));
    WriteFile(Folder() + "/info_seq.txt", "chr1:999..2050\n0\n");
    EXPECT_FALSE(RunSequenceDrawing(drawing.site, tools));
    EXPECT_EQ(platform->MessageTexts(),
              (std::vector<std::string>{workspace + "R_script/Scripts/draw_seq.R does not exist.\n",
                                        Folder() + " does not exist.\n", Folder() + "/info_seq.txt does not exist.\n",
                                        workspace + "R_script/Setting/seq_format.txt does not exist.\nPlease go to "
                                                    "menu->draw->format->sequence to make it."}));
    EXPECT_TRUE(platform->programRuns.empty());

    // A custom R folder without Rscript is refused before anything else.
    platform->messages.clear();
    tools.rPathMode = ToolLocation::Folder;
    tools.rBinPath = workspace + "no_r";
    EXPECT_FALSE(RunSequenceDrawing(drawing.site, tools));
    ASSERT_EQ(platform->messages.size(), 1u);
    EXPECT_EQ(platform->messages[0].text.rfind(workspace + "no_r/Rscript does not exist.", 0), 0u)
        << platform->messages[0].text;
}

TEST_F(SequenceInfoWriting, AFailingRLeavesNoOldPictureAndIsReported) {
    MakeScriptAndFormat();
    WriteFile(Folder() + "/Seq.pdf", "%PDF- of an earlier drawing");
    platform->fakeRunEffect = nullptr;
    platform->fakeExitStatus = 1;
    EXPECT_FALSE(DrawChosenSequences(drawing, tools));
    EXPECT_FALSE(fs::exists(Folder() + "/Seq.pdf"));
    ASSERT_EQ(platform->messages.size(), 1u);
    EXPECT_EQ(platform->messages[0].text.rfind("Failed when running\nRscript  \"", 0), 0u)
        << platform->messages[0].text;
    EXPECT_TRUE(platform->opened.empty());
}

// The site folder's place is taken by a file: every writer reports it and R never runs.
TEST_F(SequenceInfoWriting, AFileThatCannotBeWrittenIsReportedAndStopsBeforeR) {
    MakeScriptAndFormat();
    WriteFile(Folder(), "a file where the folder should be");
    EXPECT_FALSE(WriteSequenceSiteFile(drawing));
    EXPECT_FALSE(WriteSequenceQueryFile(drawing));
    EXPECT_FALSE(DrawChosenSequences(drawing, tools));
    EXPECT_EQ(platform->MessageTexts(), (std::vector<std::string>{"Failed to write " + Folder() + "/info_seqc.txt.",
                                                                  "Failed to write " + Folder() + "/info_seql.txt.",
                                                                  "Failed to write " + Folder() + "/info_seq.txt."}));
    EXPECT_EQ(platform->messages[2].title, "Tallowby-Error");
    EXPECT_TRUE(platform->programRuns.empty());
}

// A full disk, injected as a file-size limit in a child process: the earlier info_seq.txt stays
// whole, the failure is reported, and R does not run on the old file.
TEST_F(SequenceInfoWriting, AFullDiskKeepsTheEarlierFileAndStopsBeforeR) {
    MakeScriptAndFormat();
    const std::string earlier = "chr1:999..2050\n0\n";
    WriteFile(Folder() + "/info_seq.txt", earlier);
    drawing.sequences["q1"] = std::string(4000, 'a');
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{1024, 1024};
        setrlimit(RLIMIT_FSIZE, &limit);
        bool drawn = DrawChosenSequences(drawing, tools);
        _exit(!drawn && platform->programRuns.empty() &&
                      platform->MessageTexts() ==
                          std::vector<std::string>{"Failed to write " + Folder() + "/info_seq.txt."}
                  ? 0
                  : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(ReadFile(Folder() + "/info_seq.txt"), earlier);
    EXPECT_EQ(std::distance(fs::directory_iterator(Folder()), fs::directory_iterator()), 1);
}

// A workspace path with a blank and non-ASCII letters reaches R as one argument each.
TEST_F(SequenceInfoWriting, AWorkspaceWithABlankAndNonAsciiLetters) {
    const std::string odd = workspace + "Arbeitsb\xC3\xA4nke und mehr/";
    fs::create_directories(odd);
    SetWorkspacePath(odd);
    WriteFile(odd + "R_script/Scripts/draw_seq.R", "\n");
    WriteFile(odd + "R_script/Setting/seq_format.txt", "green_yellow\n2_2\nshow_mis\nshow_gap\n0.8\n");
    ASSERT_TRUE(DrawChosenSequences(drawing, tools));
    const std::string folder = odd + "output/R_result/chr1_999_2050";
    EXPECT_EQ(ReadFile(folder + "/info_seq.txt"), SequenceDrawInfoText(drawing));
    ASSERT_EQ(platform->programRuns.size(), 1u);
    EXPECT_EQ(platform->programRuns[0][2], folder + "/info_seq.txt");
    SetWorkspacePath(workspace);
}

}  // namespace
}  // namespace tallowby::test
