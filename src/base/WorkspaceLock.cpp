#include "base/WorkspaceLock.h"

#include "base/Messages.h"
#include "base/Text.h"
#include "platform/Platform.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>

namespace fs = std::filesystem;

namespace tallowby {

const char* const kWorkspaceLockFile = ".tallowby-lock";
const char* const kWaitingForWorkspace = "Waiting for another run on this workspace to finish...";

namespace {

struct HeldLock {
    int fd = -1;
    int holders = 0;
};

// The locks this process holds, by lock file. An flock belongs to one open file: a second open of
// the same file in this process would wait for the first forever, so a nested take counts instead.
// Process-wide because the lock is the process's, whatever session or form takes it.
std::map<std::string, HeldLock>& HeldLocks() {
    static std::map<std::string, HeldLock> held;
    return held;
}

std::string LockFilePath(const std::string& workspaceFolder) {
    std::error_code error;
    fs::path folder = fs::weakly_canonical(fs::absolute(workspaceFolder, error), error);
    if (error) folder = fs::path(workspaceFolder).lexically_normal();
    return (folder / kWorkspaceLockFile).string();
}

void SayUnlocked(const std::string& workspaceFolder, int error) {
    SetStatusText(Format("The workspace %s cannot be locked (%s); runs on it at the same time are not kept apart.",
                         workspaceFolder.c_str(), std::strerror(error)));
}

int TryLock(int fd) {
    int result = 0;
    do result = ::flock(fd, LOCK_EX | LOCK_NB);
    while (result != 0 && errno == EINTR);
    return result == 0 ? 0 : errno;
}

// Blocks until the lock is free; the windows keep repainting meanwhile.
int WaitForLock(int fd) {
    int error = 0;
    Plat().WaitWhile([&] {
        int result = 0;
        do result = ::flock(fd, LOCK_EX);
        while (result != 0 && errno == EINTR);
        error = result == 0 ? 0 : errno;
    });
    return error;
}

}  // namespace

// Takes locks for HoldWorkspace and TryHoldWorkspace, the only makers of a holding WorkspaceLock.
class WorkspaceLockTaker {
public:
    enum class Busy { Wait, Refuse };

    static std::optional<WorkspaceLock> Take(const std::string& workspaceFolder, Busy busy) {
        const std::string key = LockFilePath(workspaceFolder);
        auto held = HeldLocks().find(key);
        if (held != HeldLocks().end()) {
            ++held->second.holders;
            return WorkspaceLock(key);
        }
        // Read-only is enough for flock, and lets a run lock a workspace it shares with others.
        const int fd = ::open(key.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0666);
        if (fd < 0) {
            SayUnlocked(workspaceFolder, errno);
            return WorkspaceLock();
        }
        int error = TryLock(fd);
        if (error == EWOULDBLOCK && busy == Busy::Refuse) {
            ::close(fd);
            ShowError(Format("Another run is using the workspace %s; nothing was done.", workspaceFolder.c_str()));
            return std::nullopt;
        }
        if (error == EWOULDBLOCK) {
            StatusWhile waiting(kWaitingForWorkspace);
            error = WaitForLock(fd);
        }
        if (error != 0) {
            ::close(fd);
            SayUnlocked(workspaceFolder, error);
            return WorkspaceLock();
        }
        HeldLocks()[key] = HeldLock{fd, 1};
        return WorkspaceLock(key);
    }
};

WorkspaceLock::~WorkspaceLock() { Release(); }

WorkspaceLock::WorkspaceLock(WorkspaceLock&& other) noexcept : key_(std::move(other.key_)) { other.key_.clear(); }

WorkspaceLock& WorkspaceLock::operator=(WorkspaceLock&& other) noexcept {
    if (this != &other) {
        Release();
        key_ = std::move(other.key_);
        other.key_.clear();
    }
    return *this;
}

void WorkspaceLock::Release() {
    if (key_.empty()) return;
    auto held = HeldLocks().find(key_);
    key_.clear();
    if (held == HeldLocks().end() || --held->second.holders > 0) return;
    // Closing the only open file of the lock lets it go; the file itself stays for the next run.
    ::close(held->second.fd);
    HeldLocks().erase(held);
}

WorkspaceLock HoldWorkspace(const std::string& workspaceFolder) {
    return std::move(*WorkspaceLockTaker::Take(workspaceFolder, WorkspaceLockTaker::Busy::Wait));
}

std::optional<WorkspaceLock> TryHoldWorkspace(const std::string& workspaceFolder) {
    return WorkspaceLockTaker::Take(workspaceFolder, WorkspaceLockTaker::Busy::Refuse);
}

}  // namespace tallowby
