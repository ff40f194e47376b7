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

bool IsGzipMagic(const char* bytes, size_t count) {
    return count >= 2 && static_cast<unsigned char>(bytes[0]) == 0x1f && static_cast<unsigned char>(bytes[1]) == 0x8b;
}

bool StartsWithGzipMagic(int fd) {
    char magic[2] = {0, 0};
    return ::pread(fd, magic, 2, 0) == 2 && IsGzipMagic(magic, 2);
}

bool IsRegularFile(int fd) {
    struct stat status {};
    return ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
}

// One read() of a pipe, repeated when a signal interrupted it; -1 after an error.
ssize_t ReadOnce(int fd, char* buffer, size_t size) {
    for (;;) {
        ssize_t got = ::read(fd, buffer, size);
        if (got >= 0 || errno != EINTR) return got;
    }
}

// A pipe hands out what its writer wrote so far: reads until count bytes or the end.
ssize_t ReadFully(int fd, char* buffer, size_t count) {
    size_t total = 0;
    while (total < count) {
        ssize_t got = ReadOnce(fd, buffer + total, count - total);
        if (got < 0) return -1;
        if (got == 0) break;
        total += static_cast<size_t>(got);
    }
    return static_cast<ssize_t>(total);
}

constexpr size_t kStreamInput = 1 << 16;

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
    if (inflate_) {
        inflateEnd(static_cast<z_stream*>(inflate_));
        delete static_cast<z_stream*>(inflate_);
    }
    inflate_ = nullptr;
    if (gz_)
        gzclose(static_cast<gzFile>(gz_));
    else if (fd_ >= 0)
        ::close(fd_);
    gz_ = nullptr;
    stream_ = inputEnded_ = memberEnded_ = false;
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
    if (!IsRegularFile(fd_)) return OpenStream();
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
    if (!IsRegularFile(fd_)) {
        Close();
        Fail("it is not a regular file, so it cannot be read in parts");
        return false;
    }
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

// A pipe (process substitution, a FIFO, standard input) cannot be peeked at or read at offsets: its
// first bytes are read to tell gzip and a byte-order mark, and handed out first.
bool ByteSource::OpenStream() {
    stream_ = true;
    ssize_t got = ReadFully(fd_, pending_, sizeof pending_);
    if (got < 0) {
        // Opened, but unreadable: reported as a failed read, as an error in the middle would be.
        Fail(std::strerror(errno));
        return true;
    }
    pendingCount_ = static_cast<size_t>(got);
    if (IsGzipMagic(pending_, pendingCount_)) return StartInflate();
    if (IsByteOrderMark(pending_, pendingCount_)) {
        pendingCount_ = 0;
        startOffset_ = 3;
    }
    return true;
}

// gzread would read the magic bytes again, which the pipe no longer holds: the stream is inflated
// here, starting from the bytes already taken.
bool ByteSource::StartInflate() {
    auto* stream = new z_stream{};
    if (inflateInit2(stream, 16 + MAX_WBITS) != Z_OK) {
        delete stream;
        Fail("out of memory");
        Close();
        return false;
    }
    inflate_ = stream;
    streamInput_.resize(kStreamInput);
    std::memcpy(streamInput_.data(), pending_, pendingCount_);
    stream->next_in = reinterpret_cast<Bytef*>(streamInput_.data());
    stream->avail_in = static_cast<uInt>(pendingCount_);
    pendingCount_ = 0;
    SkipByteOrderMark();
    return true;
}

// Decompresses up to size bytes of a gzip pipe. Members written one after another (bgzip writes
// many) are read as one text, as gzread does; bytes after the last member that start no new one are
// passed over. A stream that ends inside a member is truncated.
size_t ByteSource::InflateRead(char* buffer, size_t size) {
    auto* stream = static_cast<z_stream*>(inflate_);
    stream->next_out = reinterpret_cast<Bytef*>(buffer);
    stream->avail_out = static_cast<uInt>(std::min<size_t>(size, 1u << 30));
    while (stream->avail_out > 0) {
        if (stream->avail_in == 0 && !inputEnded_) {
            ssize_t got = ReadOnce(fd_, streamInput_.data(), streamInput_.size());
            if (got < 0) {
                Fail(std::strerror(errno));
                return 0;
            }
            inputEnded_ = got == 0;
            stream->next_in = reinterpret_cast<Bytef*>(streamInput_.data());
            stream->avail_in = static_cast<uInt>(got);
        }
        if (stream->avail_in == 0) break;
        if (memberEnded_) {
            if (stream->next_in[0] != 0x1f) {
                inputEnded_ = true;
                stream->avail_in = 0;
                break;
            }
            inflateReset(stream);
            memberEnded_ = false;
        }
        int code = inflate(stream, Z_NO_FLUSH);
        if (code == Z_STREAM_END) {
            memberEnded_ = true;
        } else if (code != Z_OK && code != Z_BUF_ERROR) {
            std::string detail = stream->msg ? stream->msg : "data error";
            Fail(code == Z_MEM_ERROR ? "out of memory" : "the compressed data is damaged (" + detail + ")");
            return 0;
        }
    }
    size_t produced = static_cast<size_t>(reinterpret_cast<char*>(stream->next_out) - buffer);
    if (produced == 0 && inputEnded_ && !memberEnded_)
        Fail("the compressed data ends too early (the file is truncated)");
    return Failed() ? 0 : produced;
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
    if (!Compressed()) {
        if (stream_) return;  // the pipe's first bytes were looked at when it was opened
        char head[3];
        if (::pread(fd_, head, 3, 0) == 3 && IsByteOrderMark(head, 3) && end_ >= 3) position_ = startOffset_ = 3;
        return;
    }
    // A compressed stream cannot be peeked at: its first bytes are kept to be handed out first.
    size_t got = ReadDecompressed(pending_, sizeof pending_);
    if (Failed()) return;
    pendingCount_ = got;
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
    if (pendingAt_ < pendingCount_) {
        size_t count = std::min(size, pendingCount_ - pendingAt_);
        std::memcpy(buffer, pending_ + pendingAt_, count);
        pendingAt_ += count;
        return count;
    }
    if (Compressed()) return ReadDecompressed(buffer, size);
    if (fd_ < 0 || position_ >= end_) return 0;
    size_t ask = static_cast<size_t>(std::min<uint64_t>(size, end_ - position_));
    for (;;) {
        ssize_t got = stream_ ? ReadOnce(fd_, buffer, ask) : ::pread(fd_, buffer, ask, static_cast<off_t>(position_));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            Fail(std::strerror(errno));
            return 0;
        }
        position_ += static_cast<uint64_t>(got);
        return static_cast<size_t>(got);
    }
}

size_t ByteSource::ReadDecompressed(char* buffer, size_t size) {
    if (inflate_) return InflateRead(buffer, size);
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
