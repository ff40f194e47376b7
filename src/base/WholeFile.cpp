/*
 * Whole-or-nothing file writes on POSIX. WriteWholeFile and CopyWholeFile both end in ReplaceWith,
 * which writes a mkstemp temporary beside the target, sets its mode, fsyncs, closes and renames it
 * over the target, and unlinks the temporary after any failure. AppendWhole writes onto the open
 * file instead and, on failure, cuts it back to the size fstat saw before writing.
 */
#include "base/WholeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

namespace tallowby {

namespace {

// write may take fewer bytes than asked, so each pass drops what was written from the front of the
// view. EINTR retries the same bytes, and any other error returns false with errno from write.
bool WriteAll(int fd, std::string_view text) {
    while (!text.empty()) {
        ssize_t written = ::write(fd, text.data(), text.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        text.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

// Writes into a fresh temporary file next to `path` and renames it into place.
bool ReplaceWith(const std::string& path, std::string_view text, mode_t mode) {
    // mkstemp rewrites the six trailing X's in place, so it needs a writable NUL-terminated
    // buffer; keeping the temporary in the target's folder keeps the rename on one file system.
    std::string temporary = path + ".tmp-XXXXXX";
    std::vector<char> name(temporary.begin(), temporary.end());
    name.push_back('\0');
    int fd = ::mkstemp(name.data());
    if (fd < 0) return false;
    temporary.assign(name.data());
    // The mode is set on the descriptor and the data flushed before the rename, so the target name
    // never shows mkstemp's 0600 mode or unflushed bytes.
    bool ok = WriteAll(fd, text) && ::fchmod(fd, mode) == 0 && ::fsync(fd) == 0;
    int saved = errno;
    // close runs even after a failed step so the descriptor never leaks; `&& ok` comes after it so
    // short-circuiting cannot skip the close.
    ok = ::close(fd) == 0 && ok;
    if (ok && ::rename(temporary.c_str(), path.c_str()) == 0) return true;
    // Every earlier step succeeded, so errno here comes from rename.
    if (ok) saved = errno;
    ::unlink(temporary.c_str());
    errno = saved;
    return false;
}

// New files get the usual permissions (0666 less the umask), as an ordinary create would.
mode_t DefaultMode() {
    // The umask can only be read by setting it, so it is set to 0 and put straight back; with a
    // mask of 022, 0666 & ~022 = 0644.
    mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

}  // namespace

bool WriteWholeFile(const std::string& path, std::string_view text) {
    struct stat existing {};
    // 07777 keeps the permission, setuid, setgid and sticky bits and drops the file type; any stat
    // failure, not only a missing file, falls back to DefaultMode.
    mode_t mode = ::stat(path.c_str(), &existing) == 0 ? (existing.st_mode & 07777) : DefaultMode();
    return ReplaceWith(path, text, mode);
}

bool AppendWhole(const std::string& path, std::string_view text) {
    // Without O_CREAT a missing file fails here; O_APPEND puts every write at the current end.
    int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat before {};
    if (::fstat(fd, &before) != 0) {
        int saved = errno;
        ::close(fd);
        errno = saved;
        return false;
    }
    bool ok = WriteAll(fd, text) && ::fsync(fd) == 0;
    int saved = errno;
    // Only the failure path cuts the file back to its size before writing; a failing ftruncate is
    // not reported.
    if (!ok && ::ftruncate(fd, before.st_size) == 0) ::fsync(fd);
    bool closed = ::close(fd) == 0;
    if (!ok) {
        errno = saved;
        return false;
    }
    return closed;
}

bool CopyWholeFile(const std::string& source, const std::string& target) {
    struct stat status {};
    if (::stat(source.c_str(), &status) != 0) return false;
    std::ifstream in(source, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A failed open or read leaves the stream neither good nor at end of file, and is reported as
    // EIO.
    if (!in.good() && !in.eof()) {
        errno = EIO;
        return false;
    }
    return ReplaceWith(target, bytes, status.st_mode & 07777);
}

}  // namespace tallowby
