/*
 * Builds part names carrying this process's id, renames a finished part onto its target, and
 * removes what dead runs left. RemoveLeftoverParts reads the owner id from each sibling's name
 * with PartOwner and removes the entry only when that id is positive, not this process, and
 * IsRunning reports the process gone; a zombie counts as gone. A failed MoveIntoPlace removes the
 * part but keeps the rename's errno.
 */
#include "base/PartFiles.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace tallowby {

namespace {

const char* const kPartMark = ".part-";

// The process id a leftover's name carries, or 0 when the name is not "<name>.part-<digits><suffix>".
long PartOwner(const std::string& entry, const std::string& name, const std::string& suffix) {
    const std::string prefix = name + kPartMark;
    // The name must be longer than prefix plus suffix, so at least one digit sits between them.
    if (entry.size() <= prefix.size() + suffix.size() || !entry.starts_with(prefix) || !entry.ends_with(suffix))
        return 0;
    const std::string digits = entry.substr(prefix.size(), entry.size() - prefix.size() - suffix.size());
    // At most nine digits keeps std::stol in range; "out.part-4711.spill" with suffix ".spill"
    // gives 4711.
    if (digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos) return 0;
    return std::stol(digits);
}

// A killed run's programs linger as zombies until someone reaps them, which a container's first
// process may never do: those have ended too.
bool IsRunning(long pid) {
    // Signal 0 only probes; EPERM means the process exists but belongs to another user.
    if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno != EPERM) return false;
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    // Without a readable stat line the process counts as running, so nothing is removed on doubt.
    if (!std::getline(stat, line)) return true;
    // The state follows the last ')' because the command name in parentheses may itself hold
    // spaces or ')'.
    const size_t nameEnd = line.rfind(')');
    if (nameEnd == std::string::npos || nameEnd + 2 >= line.size()) return true;
    const char state = line[nameEnd + 2];
    return state != 'Z' && state != 'X';
}

}  // namespace

std::string PartName(const std::string& path) { return path + kPartMark + std::to_string(::getpid()); }

bool MoveIntoPlace(const std::string& part, const std::string& path) {
    if (std::rename(part.c_str(), path.c_str()) == 0) return true;
    const int saved = errno;
    std::error_code error;
    fs::remove_all(part, error);
    errno = saved;
    return false;
}

void RemoveLeftoverParts(const std::string& path, const std::string& suffix) {
    const fs::path target(path);
    const std::string name = target.filename().string();
    fs::path folder = target.parent_path();
    // A bare file name means the current folder.
    if (folder.empty()) folder = ".";
    std::error_code error;
    // With the error overload an unreadable folder yields no entries, so nothing is removed.
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
        const long owner = PartOwner(entry.path().filename().string(), name, suffix);
        if (owner <= 0 || owner == ::getpid() || IsRunning(owner)) continue;
        std::error_code ignored;
        fs::remove_all(entry.path(), ignored);
    }
}

}  // namespace tallowby
