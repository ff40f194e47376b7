// Where each external tool is found, and how Apply takes the Tool Path form's choice over.

#include "app/Session.h"
#include "base/Records.h"
#include "base/ToolPaths.h"
#include "base/Workspace.h"
#include "genome/DatabaseFormat.h"
#include "support/TestWorkspace.h"

#include <filesystem>

namespace tallowby::test {
namespace {

// MakeToolFolder returns the folder without a trailing slash, so a resolved program is expected at
// folder + "/" + program.
class ToolPathsTest : public WorkspaceTest {
protected:
    std::string MakeToolFolder(const std::string& name, std::initializer_list<const char*> programs) {
        std::string folder = workspace + name;
        std::filesystem::create_directories(folder);
        for (const char* program : programs) WriteFile(folder + "/" + program, "#!/bin/sh\n");
        return folder;
    }
};

// One BLAST resolution case: location mode, a workspace to set first, and the expected command.
struct ResolveCase {
    BlastLocation mode;
    const char* workspace;  // "" for the test's own
    const char* expected;   // %W the workspace path; "" for refused
};

class ResolveBlast : public ToolPathsTest, public ::testing::WithParamInterface<ResolveCase> {};

TEST_P(ResolveBlast, ByModeAndBlank) {
    const ResolveCase& c = GetParam();
    // An empty workspace string leaves the fixture's workspace in place.
    if (*c.workspace) SetWorkspacePath(c.workspace);
    ToolPathChoice paths;
    paths.blastPathMode = c.mode;
    std::string expected = c.expected;
    // Swaps %W for the workspace path in effect, so the expectation follows whichever workspace
    // the case set.
    if (size_t at = expected.find("%W"); at != std::string::npos) expected.replace(at, 2, WorkspacePath());
    EXPECT_EQ(ResolveBlastTool(paths, BlastTool::MakeBlastDb).value_or(""), expected);
    EXPECT_TRUE(platform->messages.empty());
}

// WorkspaceBin gives the absolute path under the test's workspace, but with a workspace holding a
// blank it gives the relative blast_bin/makeblastdb; SearchPath gives the bare name either way,
// and no case raises a message.
INSTANTIATE_TEST_SUITE_P(Modes, ResolveBlast,
                         ::testing::Values(ResolveCase{BlastLocation::WorkspaceBin, "", "%Wblast_bin/makeblastdb"},
                                           ResolveCase{BlastLocation::WorkspaceBin, "/home/me/my work/",
                                                       "blast_bin/makeblastdb"},
                                           ResolveCase{BlastLocation::SearchPath, "", "makeblastdb"},
                                           ResolveCase{BlastLocation::SearchPath, "/home/me/my work/", "makeblastdb"}));

// A custom folder resolves a program only if that file exists; a missing one gives nullopt and one
// SettingsProblem message naming the full path and the menu to fix it.
TEST_F(ToolPathsTest, CustomBlastFolderMustHoldTheProgram) {
    ToolPathChoice paths;
    paths.blastPathMode = BlastLocation::Folder;
    paths.blastBinPath = MakeToolFolder("blast", {"blastn"});
    EXPECT_EQ(ResolveBlastTool(paths, BlastTool::Blastn), paths.blastBinPath + "/blastn");
    EXPECT_FALSE(ResolveBlastTool(paths, BlastTool::MakeBlastDb));
    ASSERT_EQ(platform->messages.size(), 1u);
    EXPECT_EQ(platform->messages[0].text,
              paths.blastBinPath + "/makeblastdb does not exist.\nPlease go to menu->config->path to reset it.");
    EXPECT_EQ(platform->messages[0].kind, MessageKind::SettingsProblem);
}

// A blank anywhere in the custom folder refuses blastn and Rscript, with one message each, while
// circos in a folder with a blank resolves.
TEST_F(ToolPathsTest, CustomToolPathWithBlankIsRefused) {
    ToolPathChoice paths;
    paths.blastPathMode = BlastLocation::Folder;
    paths.blastBinPath = MakeToolFolder("my blast", {"blastn"});
    EXPECT_FALSE(ResolveBlastTool(paths, BlastTool::Blastn));
    paths.rPathMode = ToolLocation::Folder;
    paths.rBinPath = MakeToolFolder("my R", {"Rscript"});
    EXPECT_FALSE(ResolveRscript(paths));
    // circos is started with its program quoted, so a blank is allowed there.
    paths.circosPathMode = ToolLocation::Folder;
    paths.circosBinPath = MakeToolFolder("my circos", {"circos"});
    EXPECT_EQ(ResolveCircos(paths), paths.circosBinPath + "/circos");
    EXPECT_EQ(platform->MessageTexts(),
              (std::vector<std::string>{"The blast path " + paths.blastBinPath + "/blastn should not contain space.",
                                        "The R path " + paths.rBinPath + "/Rscript should not contain space."}));
}

// Default modes give bare program names to be found on the search path; a circos folder without
// the program is refused, and the message names the full missing path.
TEST_F(ToolPathsTest, RAndCircosDefaultsComeFromTheSearchPath) {
    ToolPathChoice paths;
    EXPECT_EQ(ResolveRscript(paths), "Rscript");
    EXPECT_EQ(ResolveCircos(paths), "circos");
    paths.circosPathMode = ToolLocation::Folder;
    paths.circosBinPath = workspace + "nothing";
    EXPECT_FALSE(ResolveCircos(paths));
    EXPECT_EQ(platform->MessageTexts().at(0),
              workspace + "nothing/circos does not exist.\nPlease go to menu->config->path to reset it.");
}

// Applying a choice equal to the current one reports NotChanged with one Information message.
TEST_F(ToolPathsTest, ApplyWithNothingChangedSaysNotChanged) {
    ToolPathChoice current;
    EXPECT_EQ(ApplyToolPaths(current, current), ApplyOutcome::NotChanged);
    ASSERT_EQ(platform->messages.size(), 1u);
    EXPECT_EQ(platform->messages[0].text, "Not changed!");
    EXPECT_EQ(platform->messages[0].kind, MessageKind::Information);
}

// A valid custom folder is saved: the outcome is Saved, "Saved!" is the only message and current
// then equals the choice.
TEST_F(ToolPathsTest, ApplyTakesAValidCustomFolder) {
    ToolPathChoice current;
    ToolPathChoice choice = current;
    choice.rPathMode = ToolLocation::Folder;
    choice.rBinPath = MakeToolFolder("R", {"Rscript"});
    EXPECT_EQ(ApplyToolPaths(current, choice), ApplyOutcome::Saved);
    EXPECT_EQ(platform->MessageTexts(), std::vector<std::string>{"Saved!"});
    EXPECT_EQ(current, choice);
}

// Apply takes every mode first, then the R path, then checks it; the blank fails that check, so
// the circos path is never taken and stays "/old/circos".
TEST_F(ToolPathsTest, FailedCheckKeepsWhatWasTakenAndLeavesLaterPaths) {
    ToolPathChoice current;
    current.rBinPath = "/old/r";
    current.circosBinPath = "/old/circos";
    ToolPathChoice choice = current;
    choice.blastPathMode = BlastLocation::SearchPath;
    choice.rPathMode = ToolLocation::Folder;
    choice.rBinPath = MakeToolFolder("my R", {"Rscript"});
    choice.circosPathMode = ToolLocation::Folder;
    choice.circosBinPath = "/new/circos";
    EXPECT_EQ(ApplyToolPaths(current, choice), ApplyOutcome::Failed);
    EXPECT_EQ(platform->MessageTexts(),
              std::vector<std::string>{"The R path " + choice.rBinPath + " should not contain space."});
    // Modes are all taken first; the R path itself was taken before its check failed.
    EXPECT_EQ(current.blastPathMode, BlastLocation::SearchPath);
    EXPECT_EQ(current.rPathMode, ToolLocation::Folder);
    EXPECT_EQ(current.circosPathMode, ToolLocation::Folder);
    EXPECT_EQ(current.rBinPath, choice.rBinPath);
    EXPECT_EQ(current.circosBinPath, "/old/circos");
}

// A custom BLAST folder must exist and be a directory; each failure gives Failed and one message
// naming the folder.
TEST_F(ToolPathsTest, CustomBlastFolderMustExist) {
    ToolPathChoice current;
    ToolPathChoice choice;
    choice.blastPathMode = BlastLocation::Folder;
    choice.blastBinPath = workspace + "absent";
    EXPECT_EQ(ApplyToolPaths(current, choice), ApplyOutcome::Failed);
    EXPECT_EQ(platform->MessageTexts(),
              std::vector<std::string>{"The input blast bin " + workspace + "absent dosn't exists."});
    // The folder is made and then replaced by a plain file of the same name, giving a path that
    // exists but is not a directory.
    choice.blastBinPath = MakeToolFolder("file-not-folder", {});
    std::filesystem::remove_all(choice.blastBinPath);
    WriteFile(choice.blastBinPath, "x");
    // Clears the messages of the first attempt, so the check below sees only the second.
    platform->Clear();
    EXPECT_EQ(ApplyToolPaths(current, choice), ApplyOutcome::Failed);
    EXPECT_EQ(platform->MessageTexts(),
              std::vector<std::string>{"The input blast bin " + choice.blastBinPath + " is not a directory."});
}

// Choosing a format always empties the database path, even when that format is already chosen, and
// sets the label that goes with the format.
TEST(DatabaseFormat, EitherChoiceEmptiesTheDatabaseAndSetsTheLabel) {
    Session session;
    session.inputs.databasePath = "/data/g.fa";
    ChooseDatabaseFormat(session.inputs, DatabaseFormat::ChromosomeSet);
    EXPECT_EQ(session.inputs.databaseFormat, DatabaseFormat::ChromosomeSet);
    EXPECT_EQ(session.inputs.databaseLabel, "Database list");
    EXPECT_EQ(session.inputs.databasePath, "");
    session.inputs.databasePath = "/data/list.txt";
    ChooseDatabaseFormat(session.inputs, DatabaseFormat::ChromosomeSet);
    EXPECT_EQ(session.inputs.databasePath, "");
    ChooseDatabaseFormat(session.inputs, DatabaseFormat::SingleFasta);
    EXPECT_EQ(session.inputs.databaseFormat, DatabaseFormat::SingleFasta);
    EXPECT_EQ(session.inputs.databaseLabel, "Database(.fa)");
}

}  // namespace
}  // namespace tallowby::test
