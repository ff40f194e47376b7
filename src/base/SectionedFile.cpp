/*
 * Appends keyed text to a spill file as it comes and records each key's byte range; Finish copies
 * the head and then the ranges in key order into the part file, and MoveIntoPlace renames it onto
 * the target. Calls go Open, then Begin and Append any number of times, then Finish and
 * MoveIntoPlace. A failed write sets failed_, after which Append and Finish refuse. The destructor
 * removes the spill and, unless the rename succeeded, the part.
 */
#include "base/SectionedFile.h"

#include "base/PartFiles.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

namespace tallowby {

namespace {

constexpr size_t kBuffer = 1 << 20;
const char* const kSpill = ".spill";

// fsync after fflush puts the bytes on disk, not only in the kernel, before the rename gives them
// the final name.
bool Flushed(std::FILE* file) { return std::fflush(file) == 0 && ::fsync(::fileno(file)) == 0; }

// Appends length bytes of from, starting at offset, to the end of what was written to `to`. The
// kernel copies them where it can (no pass through this program's memory); otherwise they are read
// and written.
bool CopyRange(int from, uint64_t offset, uint64_t length, int to) {
    auto start = static_cast<off_t>(offset);
    while (length > 0) {
        const ssize_t copied = ::copy_file_range(from, &start, to, nullptr, static_cast<size_t>(length), 0);
        if (copied > 0) {
            length -= static_cast<uint64_t>(copied);
            continue;
        }
        if (copied < 0 && errno == EINTR) continue;
        // A zero return or any other error fails; only errors meaning the kernel cannot copy
        // between these files fall through to the buffer.
        if (copied == 0 || (errno != EXDEV && errno != ENOSYS && errno != EINVAL && errno != EOPNOTSUPP)) return false;
        break;  // this file system cannot: the bytes go through a buffer
    }
    // start and length resume where the kernel copy stopped, so no byte is written twice.
    std::vector<char> buffer(static_cast<size_t>(std::min<uint64_t>(length, kBuffer)));
    while (length > 0) {
        const ssize_t got =
            ::pread(from, buffer.data(), static_cast<size_t>(std::min<uint64_t>(length, buffer.size())), start);
        if (got <= 0) return false;
        for (ssize_t done = 0; done < got;) {
            const ssize_t written = ::write(to, buffer.data() + done, static_cast<size_t>(got - done));
            if (written < 0 && errno == EINTR) continue;
            if (written <= 0) return false;
            done += written;
        }
        start += got;
        length -= static_cast<uint64_t>(got);
    }
    return true;
}

}  // namespace

SectionedFile::SectionedFile(std::string path)
    : path_(std::move(path)), partPath_(PartName(path_)), spillPath_(partPath_ + kSpill) {}

SectionedFile::~SectionedFile() { RemoveParts(); }

void SectionedFile::RemoveParts() {
    if (spill_) std::fclose(spill_);
    spill_ = nullptr;
    std::remove(spillPath_.c_str());
    // Once MoveIntoPlace succeeded, finished_ keeps the part name from being removed.
    if (!finished_) std::remove(partPath_.c_str());
}

bool SectionedFile::Open() {
    RemoveLeftoverParts(path_);
    RemoveLeftoverParts(path_, kSpill);
    spill_ = std::fopen(spillPath_.c_str(), "w+b");
    if (!spill_) return false;
    std::setvbuf(spill_, nullptr, _IOFBF, kBuffer);
    return true;
}

void SectionedFile::CloseSection() {
    // A key begun again overwrites its range; the earlier bytes stay in the spill but are never
    // copied.
    if (open_) sections_[key_] = {sectionStart_, written_};
    open_ = false;
}

void SectionedFile::Begin(const std::string& key) {
    CloseSection();
    key_ = key;
    sectionStart_ = written_;
    open_ = true;
}

bool SectionedFile::Append(std::string_view text) {
    if (failed_ || !spill_) return false;
    if (std::fwrite(text.data(), 1, text.size(), spill_) != text.size()) failed_ = true;
    written_ += text.size();
    return !failed_;
}

bool SectionedFile::Finish(std::string_view head) {
    CloseSection();
    // CopyRange reads the spill through its descriptor, past stdio's buffer, so the spill must be
    // flushed first.
    if (failed_ || !spill_ || std::fflush(spill_) != 0) return false;
    std::FILE* part = std::fopen(partPath_.c_str(), "wb");
    if (!part) return false;
    std::setvbuf(part, nullptr, _IOFBF, kBuffer);
    // The head is flushed before the copies, which write through the descriptor and would
    // otherwise land ahead of it.
    bool ok = std::fwrite(head.data(), 1, head.size(), part) == head.size() && std::fflush(part) == 0;
    // std::map gives byte order of keys: "chr1" is copied before "chr2" even when "chr2" was
    // appended first.
    for (const auto& [key, range] : sections_) {
        if (!ok) break;
        ok = CopyRange(::fileno(spill_), range.first, range.second - range.first, ::fileno(part));
    }
    ok = Flushed(part) && ok;
    // errno from a failed copy or flush is kept across the fclose and remove calls below.
    const int saved = errno;
    ok = std::fclose(part) == 0 && ok;
    std::fclose(spill_);
    spill_ = nullptr;
    std::remove(spillPath_.c_str());
    errno = saved;
    return ok;
}

bool SectionedFile::MoveIntoPlace() {
    if (!tallowby::MoveIntoPlace(partPath_, path_)) return false;
    finished_ = true;
    return true;
}

}  // namespace tallowby
