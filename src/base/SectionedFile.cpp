#include "base/SectionedFile.h"

#include "base/PartFiles.h"

#include <unistd.h>

#include <cerrno>
#include <vector>

namespace tallowby {

namespace {

constexpr size_t kBuffer = 1 << 20;
const char* const kSpill = ".spill";

bool Flushed(std::FILE* file) { return std::fflush(file) == 0 && ::fsync(::fileno(file)) == 0; }

}  // namespace

SectionedFile::SectionedFile(std::string path)
    : path_(std::move(path)), partPath_(PartName(path_)), spillPath_(partPath_ + kSpill) {}

SectionedFile::~SectionedFile() { RemoveParts(); }

void SectionedFile::RemoveParts() {
    if (spill_) std::fclose(spill_);
    spill_ = nullptr;
    std::remove(spillPath_.c_str());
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
    if (failed_ || !spill_ || std::fflush(spill_) != 0) return false;
    std::FILE* part = std::fopen(partPath_.c_str(), "wb");
    if (!part) return false;
    std::setvbuf(part, nullptr, _IOFBF, kBuffer);
    bool ok = std::fwrite(head.data(), 1, head.size(), part) == head.size();
    std::vector<char> buffer(kBuffer);
    for (const auto& [key, range] : sections_) {
        if (!ok) break;
        ok = std::fseek(spill_, static_cast<long>(range.first), SEEK_SET) == 0;
        for (uint64_t left = range.second - range.first; ok && left > 0;) {
            const size_t chunk = static_cast<size_t>(std::min<uint64_t>(left, buffer.size()));
            ok = std::fread(buffer.data(), 1, chunk, spill_) == chunk &&
                 std::fwrite(buffer.data(), 1, chunk, part) == chunk;
            left -= chunk;
        }
    }
    ok = Flushed(part) && ok;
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
