#pragma once
// Another run holding a workspace's lock, as a process of its own: flock(1) on the lock file,
// which takes the same lock the program takes, holding it until Stop (or the end of the test).
//
// Use: OtherRun other(workspace);  ...  other.Stop();

#include "base/WorkspaceLock.h"
#include "support/TestWorkspace.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

namespace tallowby::test {

// Whether a process other than this one could take the workspace's lock now.
inline bool LockIsFree(const std::string& workspace) {
    return RunShell("flock -n " + ShellQuote(workspace + kWorkspaceLockFile) + " true").status == 0;
}

class OtherRun {
public:
    explicit OtherRun(const std::string& workspace) {
        const std::string lockFile = workspace + kWorkspaceLockFile;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::setpgid(0, 0);
            ::execlp("flock", "flock", lockFile.c_str(), "sleep", "60", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        for (int tries = 0; tries < 500 && LockIsFree(workspace); ++tries)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ~OtherRun() { Stop(); }
    OtherRun(const OtherRun&) = delete;
    OtherRun& operator=(const OtherRun&) = delete;

    void Stop() {
        if (pid_ <= 0) return;
        ::kill(-pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        pid_ = 0;
    }

private:
    pid_t pid_ = 0;
};

}  // namespace tallowby::test
