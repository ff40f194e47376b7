// The R runner's checks, in order, before anything runs.

#include "base/Workspace.h"
#include "site/CircleDrawing.h"
#include "support/TestWorkspace.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace tallowby::test {
namespace {

class CircleDrawingTest : public WorkspaceTest {
protected:
    void SetUp() override {
        WorkspaceTest::SetUp();
        // With real runs off, each program run is recorded in programRuns as its argument list and
        // nothing starts, so the scripts written by MakeAll can be single newlines.
        platform->runProgramsForReal = false;
        // R writes the PDF named by its last argument.
        platform->fakeRunEffect = [this](const std::vector<std::string>& arguments) {
            WriteFile(arguments.back(), "%PDF-1.4\n");
        };
    }
    // The site chr1 10–20 gives the folder name chr1_10_20, which is chromosome, start and end
    // joined by underscores, under output/R_result.
    bool Run(DrawKind kind) { return RunCircleDrawing(kind, site, settings); }
    const SiteRange site{"chr1", 10, 20};
    DrawSettings settings;
    std::string SiteFolder() { return workspace + "output/R_result/chr1_10_20"; }
    // Creates every input the runner checks for: the site folder, both format files and all four
    // scripts. Each test then takes away or changes only what it needs.
    void MakeAll() {
        fs::create_directories(SiteFolder());
        WriteFile(workspace + "R_script/Setting/circ_format.txt", "Blue\n");
        WriteFile(workspace + "R_script/Setting/seq_format.txt", "green_yellow\n");
        for (const char* script : {"3D.R", "2D.R", "3D_seq.R", "2D_seq.R"})
            WriteFile(workspace + "R_script/Scripts/" + script, "\n");
    }
};

// Each run stops at the first missing input with one message. For Site the order is folder,
// circ_format.txt, then 3D.R. For Sequence, 3D_seq.R is checked before seq_format.txt. Script
// messages carry no hint line, while folder and format messages point to the menu that makes them.
TEST_F(CircleDrawingTest, EachMissingInputStopsWithItsHint) {
    EXPECT_FALSE(Run(DrawKind::Site));
    fs::create_directories(SiteFolder());
    EXPECT_FALSE(Run(DrawKind::Site));
    WriteFile(workspace + "R_script/Setting/circ_format.txt", "Blue\n");
    EXPECT_FALSE(Run(DrawKind::Site));
    EXPECT_FALSE(Run(DrawKind::Sequence));
    WriteFile(workspace + "R_script/Scripts/3D_seq.R", "\n");
    EXPECT_FALSE(Run(DrawKind::Sequence));
    EXPECT_EQ(platform->MessageTexts(),
              (std::vector<std::string>{SiteFolder() + " does not exist.\nPlease go to menu->draw->site to make it.",
                                        workspace + "R_script/Setting/circ_format.txt does not exist.\nPlease go to "
                                                    "menu->draw->format->circle struct to make it.",
                                        workspace + "R_script/Scripts/3D.R does not exist.\n",
                                        workspace + "R_script/Scripts/3D_seq.R does not exist.\n",
                                        workspace + "R_script/Setting/seq_format.txt does not exist.\nPlease go to "
                                                    "menu->draw->format->sequence to make it."}));
    // Not one of the five refused runs reached Rscript.
    EXPECT_TRUE(platform->programRuns.empty());
}

// twoD picks 2D over 3D, and Sequence picks the _seq script, an extra seq_format.txt argument and
// circle_seq.pdf. The PDF path is always the last argument.
TEST_F(CircleDrawingTest, CommandLinesOfBothKindsAndBothScripts) {
    MakeAll();
    ASSERT_TRUE(Run(DrawKind::Site));
    settings.twoD = true;
    ASSERT_TRUE(Run(DrawKind::Sequence));
    // This local `settings` hides the fixture's member from here on, so below it names the
    // settings folder string.
    const std::string scripts = workspace + "R_script/Scripts/", settings = workspace + "R_script/Setting/";
    ASSERT_EQ(platform->programRuns.size(), 2u);
    EXPECT_EQ(platform->programRuns[0],
              (std::vector<std::string>{"Rscript", scripts + "3D.R", SiteFolder(), settings + "circ_format.txt",
                                        SiteFolder() + "/circle.pdf"}));
    EXPECT_EQ(platform->programRuns[1],
              (std::vector<std::string>{"Rscript", scripts + "2D_seq.R", SiteFolder(), settings + "circ_format.txt",
                                        settings + "seq_format.txt", SiteFolder() + "/circle_seq.pdf"}));
    // After each successful run its PDF is opened, in run order.
    EXPECT_EQ(platform->opened,
              (std::vector<std::string>{SiteFolder() + "/circle.pdf", SiteFolder() + "/circle_seq.pdf"}));
}

TEST_F(CircleDrawingTest, OtherKindsRunNothing) {
    MakeAll();
    // Custom passes the checks and returns true without starting anything.
    EXPECT_TRUE(Run(DrawKind::Custom));
    EXPECT_TRUE(platform->programRuns.empty());
}

TEST_F(CircleDrawingTest, CustomRFolderWithoutRscript) {
    MakeAll();
    // In Folder mode, Rscript is looked for as rBinPath + "/Rscript" and is checked for before
    // anything runs.
    settings.toolPaths.rPathMode = ToolLocation::Folder;
    settings.toolPaths.rBinPath = workspace + "R";
    EXPECT_FALSE(Run(DrawKind::Site));
    EXPECT_EQ(platform->MessageTexts(), std::vector<std::string>{workspace + "R/Rscript does not exist.\nPlease go to "
                                                                             "menu->config->path to reset it."});
    EXPECT_TRUE(platform->programRuns.empty());
}

TEST_F(CircleDrawingTest, AnRscriptThatCannotStartSaysHowToGetOne) {
    MakeAll();
    platform->runProgramsForReal = true;
    settings.toolPaths.rPathMode = ToolLocation::Folder;
    settings.toolPaths.rBinPath = workspace + "R";
    WriteFile(workspace + "R/Rscript", "not a program");  // exists, but cannot be started
    // Leaving out the execute bit lets the existence check pass, so the failure comes from
    // starting the program itself.
    fs::permissions(workspace + "R/Rscript", fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_FALSE(Run(DrawKind::Site));
    ASSERT_EQ(platform->messages.size(), 1u);
    EXPECT_NE(platform->messages[0].text.find("install the Debian package r-base-core, or choose the folder that "
                                              "holds Rscript in menu->config->path."),
              std::string::npos)
        << platform->messages[0].text;
    EXPECT_TRUE(platform->opened.empty());
}

TEST_F(CircleDrawingTest, RThatWritesNoPdfIsAFailureAndAnOldPdfIsNotPassedOff) {
    MakeAll();
    const std::string pdf = SiteFolder() + "/circle.pdf";
    WriteFile(pdf, "%PDF from an earlier drawing\n");
    // The fake run now writes nothing, so the only PDF present beforehand is the earlier
    // drawing's.
    platform->fakeRunEffect = nullptr;
    EXPECT_FALSE(Run(DrawKind::Site));
    EXPECT_EQ(platform->MessageTexts(), std::vector<std::string>{"Rscript finished but wrote no " + pdf + "."});
    // The earlier PDF is removed before R runs, so a stale file can never be opened as this run's
    // result.
    EXPECT_FALSE(fs::exists(pdf));
    EXPECT_TRUE(platform->opened.empty());
}

TEST_F(CircleDrawingTest, NonZeroExitIsReportedAndNothingOpens) {
    MakeAll();
    platform->fakeExitStatus = 1;
    EXPECT_FALSE(Run(DrawKind::Site));
    ASSERT_EQ(platform->messages.size(), 1u);
    // An rfind at position 0 tests that the message starts with this prefix.
    EXPECT_EQ(platform->messages[0].text.rfind("Failed when running\nRscript  \"", 0), 0u);
    EXPECT_TRUE(platform->opened.empty());
}

// DrawSiteCircle checks the fit before it writes or runs anything. A refusal comes back in the
// outcome as FitRefused, CircleFormat and the notice text, and no message box is shown.
TEST_F(CircleDrawingTest, RefusedFitWritesAndRunsNothing) {
    MakeAll();
    CircleSet circles;
    circles.site = site;
    // drawOrder holds five entries, and the notice counts five, even though only e0 has a
    // structure.
    for (int i = 0; i < 5; ++i) circles.drawOrder["e" + std::to_string(i)] = i;
    circles.structureByEntry = {{"e0", "CDS\t1\n"}};
    DrawOutcome outcome = DrawSiteCircle(circles, DrawKind::Site, settings);
    EXPECT_EQ(outcome.status, DrawStatus::FitRefused);
    EXPECT_EQ(outcome.refusedBy, FitFormat::CircleFormat);
    EXPECT_EQ(outcome.noticeText.rfind("There are 5 iosforms, the sum of width and interval of "
                                       "circle-gene-format-setting is 100.0%",
                                       0),
              0u);
    EXPECT_FALSE(fs::exists(SiteFolder() + "/info.txt"));
    EXPECT_TRUE(platform->programRuns.empty());
    EXPECT_TRUE(platform->messages.empty());
}

}  // namespace
}  // namespace tallowby::test
