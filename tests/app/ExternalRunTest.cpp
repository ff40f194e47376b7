// Command texts are split without a shell and run for real, in the workspace.

#include "base/ExternalRun.h"
#include "site/RCommandLine.h"
#include "support/TestWorkspace.h"

#include <sys/stat.h>

#include <filesystem>

namespace tallowby::test {
namespace {

// A command text and the argument list it must split into.
struct SplitCase {
    const char* command;
    std::vector<std::string> arguments;
};

class SplitCommand : public ::testing::TestWithParam<SplitCase> {};

// Double quotes group and are dropped, quoted and unquoted text next to each other join ("a b"c
// gives a bc), "" is an empty argument, runs of blanks separate, and $, backticks, ; and * stay
// literal.
TEST_P(SplitCommand, AsAShellWouldWithoutExpanding) {
    EXPECT_EQ(SplitCommandLine(GetParam().command), GetParam().arguments) << GetParam().command;
}

INSTANTIATE_TEST_SUITE_P(Commands, SplitCommand,
                         ::testing::Values(SplitCase{"Rscript  \"a b\"  \"c\"", {"Rscript", "a b", "c"}},
                                           SplitCase{"\"a b\"c", {"a bc"}}, SplitCase{"x \"\" y", {"x", "", "y"}},
                                           SplitCase{"  lead   trail  ", {"lead", "trail"}},
                                           SplitCase{"echo $HOME;rm `x` *", {"echo", "$HOME;rm", "`x`", "*"}},
                                           SplitCase{"blastn -outfmt \"10 qseqid sseqid\" -word_size 20",
                                                     {"blastn", "-outfmt", "10 qseqid sseqid", "-word_size", "20"}},
                                           SplitCase{"", {}}));

class RunCommandTest : public WorkspaceTest {
protected:
    // A script that records its arguments and working folder, then exits with the given status.
    std::string MakeScript(const std::string& path, int status) {
        // The script writes its working folder to <script>.cwd and one argument per line to
        // <script>.args, so a test can see exactly what the run received.
        WriteFile(path, "#!/bin/sh\npwd > \"$0.cwd\"\nfor a in \"$@\"; do echo \"$a\"; done > \"$0.args\"\nexit " +
                            std::to_string(status) + "\n");
        ::chmod(path.c_str(), 0755);
        return path;
    }
};

TEST_F(RunCommandTest, ExitStatusZeroIsSuccess) {
    std::string script = MakeScript(workspace + "ok.sh", 0);
    EXPECT_TRUE(RunCommand(script + "  \"first arg\"  \"second\""));
    EXPECT_EQ(ReadFile(script + ".args"), "first arg\nsecond\n");
    // pwd prints no trailing slash, so the workspace's final slash is cut before comparing.
    EXPECT_EQ(ReadFile(script + ".cwd"), workspace.substr(0, workspace.size() - 1) + "\n");
    EXPECT_TRUE(platform->messages.empty());
}

TEST_F(RunCommandTest, NonZeroStatusFailsAndShowsNothing) {
    std::string script = MakeScript(workspace + "fail.sh", 1);
    EXPECT_FALSE(RunCommand(script));
    EXPECT_TRUE(platform->messages.empty());
    // RunCommand only reports failure through its result; the message comes from ReportRunFailure,
    // which names the command.
    ReportRunFailure(script);
    ASSERT_EQ(platform->messages.size(), 1u);
    EXPECT_EQ(platform->messages[0].text, "Failed when running\n" + script + ".");
    EXPECT_EQ(platform->messages[0].title, "Tallowby-Error");
}

TEST_F(RunCommandTest, MissingProgramFails) {
    // A missing program, a name not found on PATH and an empty command all give false.
    EXPECT_FALSE(RunCommand(workspace + "no-such-program --help"));
    EXPECT_FALSE(RunCommand("tallowby-no-such-program-on-path"));
    EXPECT_FALSE(RunCommand(""));
}

TEST_F(RunCommandTest, QuotedProgramPathWithBlankRuns) {
    std::filesystem::create_directories(workspace + "my tools");
    std::string script = MakeScript(workspace + "my tools/run me.sh", 0);
    EXPECT_TRUE(RunCommand("\"" + script + "\"  \"x\""));
    EXPECT_EQ(ReadFile(script + ".args"), "x\n");
}

TEST_F(RunCommandTest, NothingInAnArgumentRunsAsACommand) {
    std::string script = MakeScript(workspace + "ok.sh", 0);
    std::string marker = workspace + "pwned";
    // The quoted "; touch" and the $(...) reach the script as plain arguments, so the marker file
    // is never created.
    EXPECT_TRUE(RunCommand(script + " \"; touch " + marker + "\" $(touch " + marker + ")"));
    EXPECT_FALSE(std::filesystem::exists(marker));
}

TEST_F(RunCommandTest, RelativeProgramResolvesAgainstTheWorkspace) {
    std::filesystem::create_directories(workspace + "blast_bin");
    MakeScript(workspace + "blast_bin/tool", 0);
    // A relative program path is resolved against the workspace, which is also the working folder
    // of the run.
    EXPECT_TRUE(RunCommand("blast_bin/tool -x"));
}

TEST_F(RunCommandTest, PathWithDoubleQuoteIsRefusedBeforeRunning) {
    std::string script = MakeScript(workspace + "ok.sh", 0);
    // The double quote is caught while building the command, so one message is shown and nothing
    // is run.
    std::optional<std::string> command = BuildRscriptCommand(script, {workspace + "bad\"name.R"});
    EXPECT_FALSE(command);
    ASSERT_EQ(platform->messages.size(), 1u);
    EXPECT_EQ(platform->messages[0].text, "The path " + workspace + "bad\"name.R should not contain a double quote.");
    EXPECT_EQ(platform->messages[0].title, "Tallowby-Error");
    EXPECT_TRUE(platform->programRuns.empty());
}

}  // namespace
}  // namespace tallowby::test
