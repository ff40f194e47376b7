// Part names of external programs' outputs, and the clearing of what killed runs left: only parts of
// the same output whose process has ended go; a run still going keeps its part.

#include "base/PartFiles.h"
#include "support/TestWorkspace.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;

namespace tallowby::test {
namespace {

class PartFilesTest : public WorkspaceTest {
protected:
    // The id of a process that has ended.
    static pid_t EndedProcess() {
        const pid_t pid = ::fork();
        if (pid == 0) ::_exit(0);
        ::waitpid(pid, nullptr, 0);
        return pid;
    }
    std::vector<std::string> Entries() {
        std::vector<std::string> names;
        for (const fs::directory_entry& entry : fs::directory_iterator(workspace))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(PartFilesTest, APartNameCarriesTheProcessId) {
    EXPECT_EQ(PartName("/w/blast.txt"), "/w/blast.txt.part-" + std::to_string(::getpid()));
}

TEST_F(PartFilesTest, OnlyPartsOfEndedRunsOfTheSameOutputAreCleared) {
    const std::string ended = std::to_string(EndedProcess());
    // A killed run's program that nobody has reaped yet has ended as well.
    const pid_t unreaped = ::fork();
    if (unreaped == 0) ::_exit(0);
    siginfo_t exited{};
    ::waitid(P_PID, static_cast<id_t>(unreaped), &exited, WEXITED | WNOWAIT);  // ended, not reaped
    const std::string zombie = std::to_string(unreaped);
    const std::string running = std::to_string(::getppid());  // the test's parent runs as long as it does
    const std::string own = std::to_string(::getpid());
    const std::vector<std::string> kept{"out.txt", "out.txt.part-" + running, "out.txt.part-" + own,
                                        "out.txt.part-x" + ended, "other.txt.part-" + ended};
    const std::vector<std::string> leftovers{"out.txt.part-" + ended, "out.txt.part-" + zombie,
                                             "out.txt.part-" + ended + ".png"};
    for (const std::vector<std::string>& names : {kept, leftovers})
        for (const std::string& name : names) WriteFile(workspace + name, "x");
    fs::create_directories(workspace + "out.txt.part-" + ended + ".index/inner");
    RemoveLeftoverParts(workspace + "out.txt");
    std::vector<std::string> expected = kept;
    expected.insert(expected.end(), {"out.txt.part-" + ended + ".index", "out.txt.part-" + ended + ".png"});
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Entries(), expected);
    RemoveLeftoverParts(workspace + "out.txt", ".index");
    RemoveLeftoverParts(workspace + "out.txt", ".png");
    expected = kept;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Entries(), expected);
    ::waitpid(unreaped, nullptr, 0);
}

TEST_F(PartFilesTest, MovingIntoPlaceReplacesTheOutputOrRemovesThePart) {
    WriteFile(workspace + "out.txt", "older");
    WriteFile(workspace + "out.txt.part-1", "newer");
    EXPECT_TRUE(MoveIntoPlace(workspace + "out.txt.part-1", workspace + "out.txt"));
    EXPECT_EQ(ReadFile(workspace + "out.txt"), "newer");
    WriteFile(workspace + "out.txt.part-1", "lost");
    EXPECT_FALSE(MoveIntoPlace(workspace + "out.txt.part-1", workspace + "no-such-folder/out.txt"));
    EXPECT_FALSE(fs::exists(workspace + "out.txt.part-1"));
}

}  // namespace
}  // namespace tallowby::test
