#include "genome/ByteSource.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace tallowby {

namespace {

constexpr unsigned char kByteOrderMark[3] = {0xef, 0xbb, 0xbf};
constexpr const char* kCutShorter = "the file was cut shorter while it was read";

bool IsByteOrderMark(const char* bytes, size_t count) {
    return count >= 3 && std::memcmp(bytes, kByteOrderMark, 3) == 0;
}

bool StartsWithGzipMagic(int fd) {
    unsigned char magic[2] = {0, 0};
    ssize_t got = ::pread(fd, magic, 2, 0);
    return got == 2 && magic[0] == 0x1f && magic[1] == 0x8b;
}

// What went wrong in a gzip stream, as a user reads it.
std::string GzipProblem(gzFile gz, int savedErrno) {
    int code = Z_OK;
    const char* text = gzerror(gz, &code);
    switch (code) {
        case Z_OK:
            return {};
        case Z_BUF_ERROR:
            return "the compressed data ends too early (the file is truncated)";
        case Z_ERRNO:
            return std::strerror(savedErrno);
        case Z_MEM_ERROR:
            return "out of memory";
        default:
            break;
    }
    // zlib names the stream before its message ("<fd:3>: incorrect data check"); the user knows the file.
    std::string_view detail = text ? text : "";
    if (size_t named = detail.find(": "); named != std::string_view::npos) detail.remove_prefix(named + 2);
    return "the compressed data is damaged (" + std::string(detail.empty() ? "data error" : detail) + ")";
}

}  // namespace

ByteSource::ByteSource(size_t chunkSize) : chunkSize_(chunkSize < 16 ? 16 : chunkSize), window_(chunkSize_) {}

ByteSource::~ByteSource() { Close(); }

void ByteSource::Close() {
    if (window_.Cut()) Fail(kCutShorter);  // kept for Failed() until the next Open
    window_.Unmap();
    window_.ForgetCut();
    mapping_ = false;
    if (gz_)
        gzclose(static_cast<gzFile>(gz_));
    else if (fd_ >= 0)
        ::close(fd_);
    gz_ = nullptr;
    fd_ = -1;
    inMemory_ = false;
    position_ = 0;
    end_ = UINT64_MAX;
    startOffset_ = 0;
    pendingCount_ = pendingAt_ = 0;
}

void ByteSource::Fail(std::string problem) {
    if (problem_.empty()) problem_ = problem.empty() ? "read error" : std::move(problem);
}

bool ByteSource::OpenFile(const std::string& path) {
    Close();
    problem_.clear();
    missing_ = false;
    fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ >= 0) return true;
    missing_ = errno == ENOENT || errno == ENOTDIR;
    Fail(std::strerror(errno));
    return false;
}

bool ByteSource::Open(const std::string& path) {
    if (!OpenFile(path)) return false;
    if (!StartsWithGzipMagic(fd_)) {
        ::posix_fadvise(fd_, 0, 0, POSIX_FADV_SEQUENTIAL);
        UseMappingWhenPlainFile();
        SkipByteOrderMark();
        return true;
    }
    gzFile gz = gzdopen(fd_, "rb");
    if (!gz) {
        Fail("out of memory");
        ::close(fd_);
        fd_ = -1;
        return false;
    }
    gzbuffer(gz, 1 << 20);
    gz_ = gz;
    SkipByteOrderMark();
    return true;
}

bool ByteSource::OpenRange(const std::string& path, uint64_t begin, uint64_t end) {
    if (!OpenFile(path)) return false;
    if (StartsWithGzipMagic(fd_)) {
        Close();
        Fail("a compressed file cannot be read in parts");
        return false;
    }
    position_ = startOffset_ = begin;
    end_ = std::max(begin, end);
    UseMappingWhenPlainFile();
    if (begin == 0) SkipByteOrderMark();
    return true;
}

// Only a regular file has pages to map; a pipe, a FIFO or a device is copied as it comes.
void ByteSource::UseMappingWhenPlainFile() {
    struct stat status {};
    mapping_ = ::fstat(fd_, &status) == 0 && S_ISREG(status.st_mode);
    sizeAtOpen_ = mapping_ ? static_cast<uint64_t>(status.st_size) : 0;
}

void ByteSource::OpenMemory(std::string_view text) {
    Close();
    problem_.clear();
    missing_ = false;
    memory_ = text;
    inMemory_ = true;
    SkipByteOrderMark();
}

// Text editors on some systems start UTF-8 files with EF BB BF; it is no part of the first line.
void ByteSource::SkipByteOrderMark() {
    if (inMemory_) {
        if (IsByteOrderMark(memory_.data(), memory_.size())) position_ = startOffset_ = 3;
        return;
    }
    if (!gz_) {
        char head[3];
        if (::pread(fd_, head, 3, 0) == 3 && IsByteOrderMark(head, 3) && end_ >= 3) position_ = startOffset_ = 3;
        return;
    }
    // A compressed stream cannot be peeked at: its first bytes are kept to be handed out first.
    int got = gzread(static_cast<gzFile>(gz_), pending_, 3);
    if (got < 0) {
        Fail(GzipProblem(static_cast<gzFile>(gz_), errno));
        return;
    }
    pendingCount_ = static_cast<size_t>(got);
    if (IsByteOrderMark(pending_, pendingCount_)) {
        pendingCount_ = 0;
        startOffset_ = 3;
    }
}

// zlib reports a stream that stops before its end mark only when asked; a read that simply ends
// must not pass for the whole file.
void ByteSource::CheckGzipEnd() {
    std::string problem = GzipProblem(static_cast<gzFile>(gz_), errno);
    if (!problem.empty()) Fail(std::move(problem));
}

size_t ByteSource::Read(char* buffer, size_t size) {
    if (Failed()) return 0;
    if (inMemory_) {
        size_t count = std::min<uint64_t>(size, memory_.size() - position_);
        std::memcpy(buffer, memory_.data() + position_, count);
        position_ += count;
        return count;
    }
    if (gz_) {
        if (pendingAt_ < pendingCount_) {
            size_t count = std::min(size, pendingCount_ - pendingAt_);
            std::memcpy(buffer, pending_ + pendingAt_, count);
            pendingAt_ += count;
            return count;
        }
        unsigned ask = static_cast<unsigned>(std::min<size_t>(size, 1u << 30));
        int got = gzread(static_cast<gzFile>(gz_), buffer, ask);
        if (got <= 0) {
            if (got < 0)
                Fail(GzipProblem(static_cast<gzFile>(gz_), errno));
            else
                CheckGzipEnd();
            return 0;
        }
        return static_cast<size_t>(got);
    }
    if (fd_ < 0 || position_ >= end_) return 0;
    size_t ask = static_cast<size_t>(std::min<uint64_t>(size, end_ - position_));
    for (;;) {
        ssize_t got = ::pread(fd_, buffer, ask, static_cast<off_t>(position_));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            Fail(std::strerror(errno));
            return 0;
        }
        position_ += static_cast<uint64_t>(got);
        return static_cast<size_t>(got);
    }
}

std::string_view ByteSource::NextChunk() {
    if (Failed()) return {};
    if (inMemory_) {
        std::string_view chunk = memory_.substr(std::min<uint64_t>(position_, memory_.size()), chunkSize_);
        position_ += chunk.size();
        return chunk;
    }
    if (mapping_) return MappedChunk();
    return CopiedChunk();
}

// The size is taken again before every window: a window must not reach past the file's present
// end, and a file that shrank while it was read (another program wrote it anew) is not the file
// whose first part was handed out; read() would have ended early without a word.
std::string_view ByteSource::MappedChunk() {
    struct stat status {};
    if (::fstat(fd_, &status) != 0) {
        mapping_ = false;
        return CopiedChunk();
    }
    const uint64_t size = static_cast<uint64_t>(status.st_size);
    if (CutShorter(size)) return {};
    const uint64_t limit = std::min(end_, size);
    if (position_ >= limit) {
        window_.Unmap();
        return {};
    }
    std::string_view chunk;
    if (window_.Map(fd_, position_, limit, chunk)) {
        position_ += chunk.size();
        return chunk;
    }
    // read() reports what went wrong, or ends where the file now ends.
    mapping_ = false;
    if (::fstat(fd_, &status) == 0 && CutShorter(static_cast<uint64_t>(status.st_size))) return {};
    return CopiedChunk();
}

bool ByteSource::CutShorter(uint64_t sizeNow) {
    if (!window_.Cut() && sizeNow >= std::min(end_, sizeAtOpen_)) return false;
    window_.Unmap();
    Fail(kCutShorter);
    return true;
}

std::string_view ByteSource::CopiedChunk() {
    window_.Unmap();
    if (copied_.size() < chunkSize_) copied_.resize(chunkSize_);
    size_t got = Read(copied_.data(), chunkSize_);
    return {copied_.data(), got};
}

const std::string& ByteSource::Problem() const {
    static const std::string cut = kCutShorter;
    return problem_.empty() && window_.Cut() ? cut : problem_;
}

}  // namespace tallowby
