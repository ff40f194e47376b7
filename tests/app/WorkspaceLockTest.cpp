// The workspace lock against another process that holds it (flock(1), which takes the same lock):
// waiting and saying so once, refusing without waiting, other workspaces, nested holds in one
// process, and programs started while it is held.

#include "base/WorkspaceLock.h"
#include "support/OtherRun.h"

#include <chrono>
#include <filesystem>
#include <thread>

namespace tallowby::test {
namespace {

using namespace std::chrono_literals;

class WorkspaceLockTest : public WorkspaceTest {};

TEST_F(WorkspaceLockTest, ASecondRunWaitsForTheFirstAndSaysSoOnce) {
    OtherRun other(workspace);
    ASSERT_FALSE(LockIsFree(workspace));
    const auto start = std::chrono::steady_clock::now();
    std::thread ending([&] {
        std::this_thread::sleep_for(400ms);
        other.Stop();
    });
    WorkspaceLock lock = HoldWorkspace(workspace);
    ending.join();
    EXPECT_GE(std::chrono::steady_clock::now() - start, 350ms);
    EXPECT_TRUE(lock.Holds());
    EXPECT_EQ(platform->statuses, (std::vector<std::string>{kWaitingForWorkspace, ""}));
    EXPECT_TRUE(platform->messages.empty());
    EXPECT_FALSE(LockIsFree(workspace));
}

TEST_F(WorkspaceLockTest, WithoutWaitingASecondRunIsRefused) {
    OtherRun other(workspace);
    EXPECT_FALSE(TryHoldWorkspace(workspace));
    ASSERT_EQ(platform->messages.size(), 1u);
    EXPECT_EQ(platform->messages[0].kind, MessageKind::Error);
    EXPECT_EQ(platform->messages[0].text, "Another run is using the workspace " + workspace + "; nothing was done.");
    EXPECT_TRUE(platform->statuses.empty());
}

TEST_F(WorkspaceLockTest, RunsOnAnotherWorkspaceDoNotWait) {
    const std::string elsewhere = MakeTempFolder("other-workspace");
    OtherRun other(elsewhere);
    std::optional<WorkspaceLock> lock = TryHoldWorkspace(workspace);
    ASSERT_TRUE(lock);
    EXPECT_TRUE(lock->Holds());
    EXPECT_TRUE(platform->statuses.empty());
    other.Stop();
    std::filesystem::remove_all(elsewhere);
}

// A form's action that opens another form whose action writes too: the process does not wait for
// itself, and the lock is let go only when the outer action ends.
TEST_F(WorkspaceLockTest, NestedHoldsInOneProcessShareTheLock) {
    std::optional<WorkspaceLock> outer = TryHoldWorkspace(workspace);
    ASSERT_TRUE(outer && outer->Holds());
    {
        std::optional<WorkspaceLock> inner = TryHoldWorkspace(workspace);
        ASSERT_TRUE(inner);
        EXPECT_TRUE(inner->Holds());
        WorkspaceLock moved = std::move(*inner);
        EXPECT_FALSE(inner->Holds());
        EXPECT_TRUE(moved.Holds());
    }
    EXPECT_FALSE(LockIsFree(workspace));
    outer.reset();
    EXPECT_TRUE(LockIsFree(workspace));
    EXPECT_TRUE(platform->messages.empty());
}

// Where no lock can be had (a file system that refuses locks; here the lock file cannot be opened),
// the run says so once and goes on without.
TEST_F(WorkspaceLockTest, AWorkspaceThatCannotBeLockedIsSaidOnceAndTheRunGoesOn) {
    std::filesystem::create_directory(workspace + kWorkspaceLockFile);
    std::optional<WorkspaceLock> lock = TryHoldWorkspace(workspace);
    ASSERT_TRUE(lock);
    EXPECT_FALSE(lock->Holds());
    EXPECT_EQ(platform->statuses, std::vector<std::string>{"The workspace " + workspace +
                                                           " cannot be locked (Is a directory); runs on it at the "
                                                           "same time are not kept apart."});
    EXPECT_TRUE(platform->messages.empty());
}

// A program the run starts must not keep the workspace locked after the run has ended (killed,
// with the program still running): it never gets the lock's file.
TEST_F(WorkspaceLockTest, ProgramsStartedWhileItIsHeldDoNotInheritIt) {
    WorkspaceLock lock = HoldWorkspace(workspace);
    ASSERT_TRUE(lock.Holds());
    const CommandOutput files = RunShell("ls -l /proc/self/fd/");
    ASSERT_EQ(files.status, 0);
    EXPECT_EQ(files.out.find(kWorkspaceLockFile), std::string::npos) << files.out;
}

}  // namespace
}  // namespace tallowby::test
