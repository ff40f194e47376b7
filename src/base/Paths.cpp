/*
 * Splits '/'-separated paths into folder, name and extension pieces, and creates a missing file
 * along with at most one missing folder level above it.
 */
#include "base/Paths.h"

#include <sys/stat.h>

#include <fstream>

namespace tallowby {

namespace {
std::string ExtensionOf(const std::string& name) {
    size_t dot = name.rfind('.');
    return dot == std::string::npos ? std::string() : name.substr(dot);
}

std::string WithoutExtension(const std::string& name) {
    size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}
}  // namespace

std::string PathPart(const std::string& path, int which) {
    size_t slash = path.rfind('/');
    bool hasSlash = slash != std::string::npos;
    std::string name = hasSlash ? path.substr(slash + 1) : path;
    switch (which) {
        case 1:
            return hasSlash ? path.substr(0, slash) : std::string();
        case 2:
            return name;
        case 3:
            return ExtensionOf(name);
        case 4:
            return WithoutExtension(name);
        case 5: {
            // Searched over the whole path, not just the name: "/a.b/c" gives "/a", and ".bashrc",
            // whose only dot is at 0, is kept whole.
            size_t dot = path.rfind('.');
            return dot == std::string::npos || dot == 0 ? path : path.substr(0, dot);
        }
        default:
            return {};
    }
}

bool EnsureFile(const std::string& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) == 0) return true;
    std::string folder = PathPart(path, 1);
    // Only the direct parent is made; a failed mkdir shows up as the open below failing.
    if (!folder.empty() && ::stat(folder.c_str(), &status) != 0) ::mkdir(folder.c_str(), 0777);
    // Append mode creates the file without truncating one that appeared since the stat.
    std::ofstream created(path, std::ios::binary | std::ios::app);
    return static_cast<bool>(created);
}

}  // namespace tallowby
