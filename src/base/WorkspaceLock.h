#pragma once
// One run at a time writes into a workspace. A run that writes holds an exclusive lock (flock) on the
// file .tallowby-lock in the workspace folder for as long as it writes; a second run on the same
// workspace waits for it, saying so once on the status line, or refuses at once. Runs on different
// workspaces never wait for each other.
//
// The lock belongs to the process: taking it again while this process holds it (a form's action
// opening another form whose action writes too) holds it once more without waiting for itself, and it
// is let go when the last holder ends. Programs the run starts do not inherit it, so a program left
// running after its run was killed never keeps the workspace locked.
//
// A file system that refuses locks (some cluster file systems) or a workspace where the lock file
// cannot be made is said once on the status line, and the run goes on unlocked.
//
// Use: const WorkspaceLock lock = HoldWorkspace(WorkspacePath());   // in a form's action
//      std::optional<WorkspaceLock> lock = TryHoldWorkspace(WorkspacePath());
//      if (!lock) return 1;

#include <optional>
#include <string>

namespace tallowby {

// The lock file's name inside the workspace folder.
extern const char* const kWorkspaceLockFile;  // ".tallowby-lock"

// The status text of a run that waits.
extern const char* const kWaitingForWorkspace;  // "Waiting for another run on this workspace to finish..."

class WorkspaceLock {
public:
    WorkspaceLock() = default;  // holds nothing
    ~WorkspaceLock();
    WorkspaceLock(WorkspaceLock&& other) noexcept;
    WorkspaceLock& operator=(WorkspaceLock&& other) noexcept;
    WorkspaceLock(const WorkspaceLock&) = delete;
    WorkspaceLock& operator=(const WorkspaceLock&) = delete;

    // False when the workspace could not be locked and the run goes on without.
    [[nodiscard]] bool Holds() const { return !key_.empty(); }

private:
    friend class WorkspaceLockTaker;
    explicit WorkspaceLock(std::string key) : key_(std::move(key)) {}
    void Release();
    std::string key_;  // the lock file's path while held
};

// Waits until no other run holds the workspace's lock, then holds it.
[[nodiscard]] WorkspaceLock HoldWorkspace(const std::string& workspaceFolder);

// Holds the workspace's lock when no other run does; nothing, after "Another run is using the
// workspace %s; nothing was done.", when one does.
[[nodiscard]] std::optional<WorkspaceLock> TryHoldWorkspace(const std::string& workspaceFolder);

}  // namespace tallowby
