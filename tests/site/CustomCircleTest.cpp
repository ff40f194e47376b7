// The custom circle structure tool: the info file's refusals, the fit question, the entry files,
// the R command line, and one real drawing of a hand-written info file by Rscript.

#include "app/Session.h"
#include "base/Workspace.h"
#include "site/CustomCircle.h"
#include "support/TestWorkspace.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace tallowby::test {
namespace {

// Tests DrawCustomCircles on info files written into a "my circles" folder of a workspace. Each
// case writes an info file, draws it with a DrawSettings, then checks three things: the returned
// status, the messages the platform recorded and the program runs it recorded. SetUp writes five
// entry files, a format file and empty R scripts, and turns real runs off. A faked Rscript run
// writes a PDF at the path it is handed. Only the last test runs Rscript for real: it starts the
// workspace so the real scripts are laid out, then reads the PDF back with pdftotext.
const std::string kFixtures = TALLOWBY_TEST_DATA "/site/";
// Notice for a wrong line count. The cases show that two or six lines are refused, while three,
// four or five lines are accepted.
const char kLineCount[] =
    "The info file should contain following lines:\nN\nios_name1 ios_name2 ios_name3..ios_nameN\nchrom_start_end\n"
    "strand\n";
// Notice for a first line that is not a bare count. " 2", "2a", "-2" and "+" are refused, although
// "+2" is accepted.
const char kFirstLine[] = "The first line of the info file should be a number(iosform num)";

class CustomCircleTest : public WorkspaceTest {
protected:
    void SetUp() override {
        WorkspaceTest::SetUp();
        folder = workspace + "my circles/";
        // Each entry file holds two structure lines. The names A to E are the ones the info files
        // list, so any other name, such as X, is a missing entry.
        for (const char* entry : {"A", "B", "C", "D", "E"}) WriteFile(folder + entry, "CDS\t100\nintron\t50\n");
        WriteFile(workspace + "R_script/Setting/circ_format.txt", "Blue\n");
        for (const char* script : {"3D.R", "2D.R"}) WriteFile(workspace + "R_script/Scripts/" + script, "\n");
        // The fake stands in for every program run. programRuns still records each argument
        // vector, so tests can compare it.
        platform->runProgramsForReal = false;
        // The arguments are Rscript, script, folder, format file, PDF and info name, so index 4 is
        // the PDF path the drawing expects to exist afterwards.
        platform->fakeRunEffect = [](const std::vector<std::string>& arguments) {
            WriteFile(arguments[4], "%PDF-1.4\n");  // the PDF follows the folder and the format
        };
    }
    // Writes the info file under the folder, then draws it by its full path.
    DrawOutcome Draw(const std::string& text, const std::string& name = "info") {
        WriteFile(folder + name, text);
        return DrawCustomCircles(folder + name, settings);
    }
    std::string folder;
    DrawSettings settings;
};

struct InfoCase {
    const char* text;
    // Cases are split on this message being empty.
    const char* message;  // "" when the file is accepted
};

class InfoFiles : public CustomCircleTest, public ::testing::WithParamInterface<InfoCase> {};

TEST_P(InfoFiles, AreAcceptedOrRefusedWithOneNotice) {
    const InfoCase& c = GetParam();
    const DrawOutcome outcome = Draw(c.text);
    if (*c.message == '\0') {
        EXPECT_EQ(outcome.status, DrawStatus::Drawn) << platform->MessageTexts().front();
        EXPECT_TRUE(platform->messages.empty());
        EXPECT_EQ(platform->programRuns.size(), 1u);
        return;
    }
    // A refusal gives Failed, exactly one Notice with the fixed title, and no program run at all.
    EXPECT_EQ(outcome.status, DrawStatus::Failed);
    ASSERT_EQ(platform->messages.size(), 1u);
    EXPECT_EQ(platform->messages[0].text, c.message);
    EXPECT_EQ(platform->messages[0].kind, MessageKind::Notice);
    EXPECT_EQ(platform->messages[0].title, "Tallowby-Message");
    EXPECT_TRUE(platform->programRuns.empty());
}

// Blank lines are skipped before counting, and a BOM and CRLF endings are accepted. Isoform names
// are split on tabs, so "A B C" counts as one isoform against the stated 3.
INSTANTIATE_TEST_SUITE_P(
    Lines, InfoFiles,
    ::testing::Values(InfoCase{"2\nA\tB\n", kLineCount}, InfoCase{"2\nA\tB\nchr1_1_2\n+\nx\ny\n", kLineCount},
                      InfoCase{"2\nA\tB\nchr1_1_2\n", ""},           // no strand line
                      InfoCase{"2\nA\tB\nchr1_1_2\n+\nnote\n", ""},  // five lines
                      InfoCase{"\n\n+2\n\nA\tB\n\n\nchr1_1_2\n\n+\n\n", ""},
                      InfoCase{"\xEF\xBB\xBF"
                               "2\r\nA\tB\r\nchr1_1_2\r\n+\r\n",
                               ""},  // Windows editors
                      InfoCase{"2a\nA\tB\nchr1_1_2\n+\n", kFirstLine}, InfoCase{" 2\nA\tB\nchr1_1_2\n+\n", kFirstLine},
                      InfoCase{"-2\nA\tB\nchr1_1_2\n+\n", kFirstLine}, InfoCase{"+\nA\tB\nchr1_1_2\n+\n", kFirstLine},
                      InfoCase{"3\nA B C\nchr1_1_2\n+\n",
                               "The number in the first line(3) is not equal with the number of iosforms(1) in the "
                               "second line"}));

// twoD selects 2D.R. The folder is passed without its trailing slash, circle.pdf sits in the info
// file's folder, and only the info file's bare name comes last.
TEST_F(CustomCircleTest, RunsTheSiteScriptWithTheInfoFileNameAfterThePdf) {
    settings.twoD = true;
    ASSERT_EQ(Draw("2\nA\tB\nchr1_1_2\n+\n", "my info.txt").status, DrawStatus::Drawn);
    ASSERT_EQ(platform->programRuns.size(), 1u);
    EXPECT_EQ(platform->programRuns[0],
              (std::vector<std::string>{"Rscript", workspace + "R_script/Scripts/2D.R", workspace + "my circles",
                                        workspace + "R_script/Setting/circ_format.txt",
                                        workspace + "my circles/circle.pdf", "my info.txt"}));
    // After a successful drawing the PDF is handed to the platform to open.
    EXPECT_EQ(platform->opened, std::vector<std::string>{workspace + "my circles/circle.pdf"});
}

// A three-line info file with one entry, drawn by a path relative to the workspace, which is the
// current folder here.
TEST_F(CustomCircleTest, ARelativePathIsTakenFromTheCurrentFolder) {
    WriteFile(folder + "info", "1\nA\nchr1_1_2\n");
    ASSERT_EQ(fs::current_path().string() + "/", workspace);
    ASSERT_EQ(DrawCustomCircles("my circles/info", settings).status, DrawStatus::Drawn);
    EXPECT_EQ(platform->programRuns.at(0)[2], workspace + "my circles");
    EXPECT_EQ(CustomCirclePdfPath("my circles/info"), workspace + "my circles/circle.pdf");
}

// Both X and Y are missing, yet only X is reported, because the check stops at the first missing
// entry.
TEST_F(CustomCircleTest, TheFirstMissingEntryStopsTheDrawing) {
    EXPECT_EQ(Draw("3\nA\tX\tY\nchr1_1_2\n").status, DrawStatus::Failed);
    EXPECT_EQ(platform->MessageTexts(),
              std::vector<std::string>{"The input custom circle struct entry file " + folder + "X dosn't exists."});
    EXPECT_TRUE(platform->programRuns.empty());
}

// Each ring takes 0.2 of the circle, so 5 rings sum to 100.0% and the fit is refused while 4
// rings, at 80%, draw.
TEST_F(CustomCircleTest, FiveEntriesAskToResetTheFormatAndFourDraw) {
    settings.circleFraction = 0.2f;
    DrawOutcome outcome = Draw("5\nA\tB\tC\tD\tE\nchr1_1_2\n");
    EXPECT_EQ(outcome.status, DrawStatus::FitRefused);
    // rfind at position 0 checks that the notice starts with this text. The notice comes back in
    // the outcome, not as a platform message.
    EXPECT_EQ(outcome.noticeText.rfind("There are 5 iosforms, the sum of width and interval of "
                                       "circle-gene-format-setting is 100.0%",
                                       0),
              0u)
        << outcome.noticeText;
    EXPECT_TRUE(platform->messages.empty());
    EXPECT_TRUE(platform->programRuns.empty());
    EXPECT_EQ(Draw("4\nA\tB\tC\tD\nchr1_1_2\n").status, DrawStatus::Drawn);
}

TEST_F(CustomCircleTest, UnusablePathsAreRefusedByTheInputCheck) {
    // An empty path and a directory path are both refused, and their notices are recorded in call
    // order.
    EXPECT_EQ(DrawCustomCircles("", settings).status, DrawStatus::Failed);
    EXPECT_EQ(DrawCustomCircles(folder, settings).status, DrawStatus::Failed);
    EXPECT_EQ(platform->MessageTexts(), (std::vector<std::string>{"Please input custom circle struct info file.",
                                                                  "The input custom circle struct info file " + folder +
                                                                      " is not a file but a directory."}));
}

// The real Rscript draws an info file that a site drawing wrote, named otherwise and with blank
// lines added, in a folder whose name holds a blank.
TEST_F(CustomCircleTest, RealRDrawsAHandWrittenInfoFile) {
    platform->runProgramsForReal = true;
    fs::remove_all(workspace + "R_script");  // the real scripts and settings, as start-up puts them
    StartOptions options;
    options.workspace = workspace;
    ASSERT_TRUE(StartWorkspace(options));
    const std::string site = folder + "site two/";
    fs::create_directories(site);
    for (const auto& entry : fs::directory_iterator(kFixtures + "three_entries/chr2_5000_6000"))
        fs::copy_file(entry.path(), site + entry.path().filename().string());
    // Wraps the fixture's info file in blank lines under a new name containing a space, which the
    // drawing must still parse.
    WriteFile(site + "my info.txt", "\n" + ReadFile(site + "info.txt") + "\n\n");
    fs::remove(site + "info.txt");
    settings.circleFraction = 0.2f;
    // Drops the messages start-up recorded, so a failure prints the drawing's own message.
    platform->Clear();
    ASSERT_EQ(DrawCustomCircles(site + "my info.txt", settings).status, DrawStatus::Drawn)
        << platform->MessageTexts()[0];
    CommandOutput text = RunShell("pdftotext " + ShellQuote(site + "circle.pdf") + " -");
    EXPECT_NE(text.out.find("3 circles"), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("ENST0001 + 1 more"), std::string::npos) << text.out;
}

}  // namespace
}  // namespace tallowby::test
