/*
 * Provides the file, folder and shell helpers the tests share, and the fixture that gives each
 * test a fresh temporary workspace as its current folder. RunShell builds on MakeTempFolder,
 * ShellQuote and ReadFile to capture a command's output through files. SetUp saves the previous
 * working folder so TearDown can return to it.
 */
#include "support/TestWorkspace.h"

#include "base/Records.h"
#include "base/Workspace.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace tallowby::test {

std::string MakeTempFolder(const std::string& label) {
    // TALLOWBY_TEST_SCRATCH replaces the system temporary folder as the base only when it is set
    // and non-empty.
    const char* scratch = std::getenv("TALLOWBY_TEST_SCRATCH");
    fs::path base = scratch && *scratch ? fs::path(scratch) : fs::temp_directory_path();
    fs::create_directories(base);
    std::string pattern = (base / (label + "-XXXXXX")).string();
    // mkdtemp fills in the six X's in place; on failure the test is marked failed, yet a path is
    // still returned.
    if (!mkdtemp(pattern.data())) ADD_FAILURE() << "cannot create a folder from " << pattern;
    return pattern + "/";
}

void WriteFile(const std::string& path, const std::string& text) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    ASSERT_TRUE(out.good()) << "cannot write " << path;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string ShellQuote(const std::string& text) {
    std::string quoted = "'";
    // Each single quote becomes '\'' (close, escaped quote, reopen), so it's turns into 'it'\''s'.
    for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

CommandOutput RunShell(const std::string& command) {
    std::string folder = MakeTempFolder("shell");
    std::string outPath = folder + "out", errPath = folder + "err";
    // Output goes to files in a private folder, and stdin comes from /dev/null, so the command
    // reads end of file instead of the test's input.
    std::string full = "( " + command + " ) >" + ShellQuote(outPath) + " 2>" + ShellQuote(errPath) + " </dev/null";
    CommandOutput result;
    int status = std::system(full.c_str());
    // A command that did not exit normally, such as one killed by a signal, gives -1.
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.out = ReadFile(outPath);
    result.err = ReadFile(errPath);
    fs::remove_all(folder);
    return result;
}

void WorkspaceTest::SetUp() {
    previousFolder = fs::current_path().string();
    workspace = MakeTempFolder("workspace");
    platform = &ScriptedPlatform::Install();
    platform->executableFolder = TALLOWBY_BIN_DIR "/";
    // The shared records start empty for each test.
    ResetAllRecords();
    SetWorkspacePath(workspace);
    fs::current_path(workspace);
}

void WorkspaceTest::TearDown() {
    // The records are reset again for the next test; removal errors are swallowed by the
    // error_code, and after a failure the workspace is kept.
    ResetAllRecords();
    fs::current_path(previousFolder);
    std::error_code error;
    if (!HasFailure()) fs::remove_all(workspace, error);
}

}  // namespace tallowby::test
