// The CLI's message forms on stderr.

#include "platform/ConsolePlatform.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>

namespace tallowby::test {
namespace {

class CapturedStderr {
public:
    // The member order matters here: text_ is declared before previous_, so the string stream
    // exists before its buffer is handed to std::cerr, and the destructor puts the old buffer
    // back. Only writes made through std::cerr are caught.
    CapturedStderr() : previous_(std::cerr.rdbuf(text_.rdbuf())) {}
    ~CapturedStderr() { std::cerr.rdbuf(previous_); }
    std::string Text() const { return text_.str(); }

private:
    std::ostringstream text_;
    std::streambuf* previous_;
};

// yes goes to the ConsolePlatform constructor, answer is what Message must return, and printed is
// the exact stderr text.
struct ConsoleCase {
    bool yes;
    MessageKind kind;
    QuestionButtons buttons;
    bool answer;
    const char* printed;
};

class ConsoleMessages : public ::testing::TestWithParam<ConsoleCase> {};

TEST_P(ConsoleMessages, PrintTitleTextAndAnswer) {
    const ConsoleCase& c = GetParam();
    ConsolePlatform console(c.yes);
    CapturedStderr captured;
    EXPECT_EQ(console.Message(c.kind, "Line one\nline two", c.buttons), c.answer);
    EXPECT_EQ(captured.Text(), c.printed);
}

// Error alone prints the Tallowby-Error prefix. Non-question kinds return true and print no answer
// line. A question takes its answer from yes: false gives Cancel or No, true gives OK or Yes, and
// the answer is printed after an arrow.
INSTANTIATE_TEST_SUITE_P(Kinds, ConsoleMessages,
                         ::testing::Values(ConsoleCase{false, MessageKind::Error, QuestionButtons::OkCancel, true,
                                                       "Tallowby-Error: Line one\nline two\n"},
                                           ConsoleCase{false, MessageKind::Notice, QuestionButtons::OkCancel, true,
                                                       "Tallowby-Message: Line one\nline two\n"},
                                           ConsoleCase{false, MessageKind::Information, QuestionButtons::OkCancel, true,
                                                       "Tallowby-Message: Line one\nline two\n"},
                                           ConsoleCase{false, MessageKind::SettingsProblem, QuestionButtons::OkCancel,
                                                       true, "Tallowby-Message: Line one\nline two\n"},
                                           ConsoleCase{false, MessageKind::Question, QuestionButtons::OkCancel, false,
                                                       "Tallowby-Message: Line one\nline two\n-> Cancel\n"},
                                           ConsoleCase{true, MessageKind::Question, QuestionButtons::OkCancel, true,
                                                       "Tallowby-Message: Line one\nline two\n-> OK\n"},
                                           ConsoleCase{false, MessageKind::Question, QuestionButtons::YesNo, false,
                                                       "Tallowby-Message: Line one\nline two\n-> No\n"},
                                           ConsoleCase{true, MessageKind::Question, QuestionButtons::YesNo, true,
                                                       "Tallowby-Message: Line one\nline two\n-> Yes\n"}));

// The empty status adds nothing, so only the first text appears, after its status prefix.
TEST(ConsolePlatform, StatusTextsPrintWhenNotEmpty) {
    ConsolePlatform console;
    CapturedStderr captured;
    console.SetStatus("reading annotation file...");
    console.SetStatus("");
    EXPECT_EQ(captured.Text(), "status: reading annotation file...\n");
}

// A console has no dialogs, so each chooser reports that nothing was chosen.
TEST(ConsolePlatform, DialogsCannotBeShown) {
    ConsolePlatform console;
    EXPECT_FALSE(console.ChooseOpenFile({}));
    EXPECT_FALSE(console.ChooseSaveFile({}));
    EXPECT_FALSE(console.BrowseFolder());
}

// The folder is absolute and ends in a slash, so a file name can be appended to it directly.
TEST(ProcessRunner, ExecutableFolderEndsWithASlash) {
    ConsolePlatform console;
    std::string folder = console.ExecutableFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.back(), '/');
    EXPECT_EQ(folder.front(), '/');
}

// Reads the whole file as raw bytes; a missing file gives an empty string.
std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The CLI's stdout holds only its own result lines: a program it runs writes to its stderr, and
// what the CLI printed before the run comes first.
TEST(ConsolePlatformRun, AProgramsOutputGoesToStderrAfterTheLinesBeforeIt) {
    // Forking lets the child point stdout and stderr at files without touching the streams of the
    // test process.
    const std::string out = testing::TempDir() + "console-run-out", err = testing::TempDir() + "console-run-err";
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Exit status 3 marks a failed redirect and 4 a failed run, so either one fails the
        // parent's check that the status is 0.
        if (!std::freopen(out.c_str(), "w", stdout) || !std::freopen(err.c_str(), "w", stderr)) _exit(3);
        ConsolePlatform platform;
        std::cout << "result\tbefore\n";
        ProcessResult result = platform.RunProgram({"sh", "-c", "echo from-the-program; echo on-stderr >&2"}, "");
        std::cout << "result\tafter\n";
        // _exit skips the normal flushing of streams, so without this flush both result lines
        // could be lost.
        std::cout.flush();
        _exit(result.started && result.exitStatus == 0 ? 0 : 4);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // A child killed by a signal has no exit status to compare.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(Slurp(out), "result\tbefore\nresult\tafter\n");
    // The program's stdout and stderr lines both land in the CLI's stderr file, in the order the
    // shell ran the two echo commands.
    EXPECT_EQ(Slurp(err), "from-the-program\non-stderr\n");
}

}  // namespace
}  // namespace tallowby::test
