// Appending a step's text to a growing file: all of it, or (on a full disk) none of it.

#include "base/WholeFile.h"
#include "support/TestWorkspace.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>

namespace tallowby::test {
namespace {

TEST(AppendWhole, AddsTheWholeTextToTheFile) {
    const std::string folder = MakeTempFolder("append");
    WriteFile(folder + "table.txt", "# header\n");
    EXPECT_TRUE(AppendWhole(folder + "table.txt", "a\tb\n"));
    EXPECT_TRUE(AppendWhole(folder + "table.txt", "c\td\n"));
    EXPECT_EQ(ReadFile(folder + "table.txt"), "# header\na\tb\nc\td\n");
    EXPECT_FALSE(AppendWhole(folder + "missing.txt", "x"));
    EXPECT_FALSE(std::filesystem::exists(folder + "missing.txt"));
    std::filesystem::remove_all(folder);
}

// A full disk, injected as a file-size limit in a child process: the rows that do not fit are taken
// back, so the file ends after the last complete step.
TEST(AppendWhole, AFailedAppendLeavesTheFileAsItWas) {
    const std::string folder = MakeTempFolder("append");
    const std::string path = folder + "table.txt";
    WriteFile(path, "# header\nrow 1\n");
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{100, 100};
        setrlimit(RLIMIT_FSIZE, &limit);
        _exit(AppendWhole(path, std::string(500, 'r')) ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(ReadFile(path), "# header\nrow 1\n");
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace tallowby::test
