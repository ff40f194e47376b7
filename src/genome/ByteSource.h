#pragma once
// Bytes of a file, a byte range of a plain file, or a text in memory, handed out in chunks. A file
// that starts with the gzip magic bytes is decompressed on the fly, so every reader built on this
// reads x.gtf and x.gtf.gz alike. A compressed file cannot be entered in the middle: OpenRange
// refuses it. A UTF-8 byte-order mark at the start of the data is skipped, so no reader ever sees one.
//
// NextChunk hands a plain regular file out straight from the page cache, one mapped window of the
// chunk size at a time (MappedWindow.h), which saves copying every byte once more; everything else
// (compressed data, what is no regular file, a file that cannot be mapped) is copied into a buffer
// of the chunk size. A text in memory is handed out in chunks of that size too, without copying.
//
// A read that fails part-way (an I/O error; a damaged or truncated gzip stream, whose end or
// checksum does not check out) ends the data and sets Failed(); the bytes handed out before it must
// then not be used. Problem() says why, for the message.
//
// Use: ByteSource source; if (source.Open(path)) while (size_t n = source.Read(buffer, size)) ...
//      if (source.Failed()) ... report source.Problem()
//  or: for (std::string_view chunk; !(chunk = source.NextChunk()).empty();) ...

#include "genome/MappedWindow.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tallowby {

class ByteSource {
public:
    explicit ByteSource(size_t chunkSize = 1 << 20);
    ByteSource(const ByteSource&) = delete;
    ByteSource& operator=(const ByteSource&) = delete;
    ~ByteSource();

    // False when the file cannot be opened (nothing is read then); Missing() tells whether it is
    // simply not there.
    [[nodiscard]] bool Open(const std::string& path);
    // Only the bytes [begin, end) of a plain (uncompressed) file; false for a compressed one.
    [[nodiscard]] bool OpenRange(const std::string& path, uint64_t begin, uint64_t end);
    // Reads from a text that must outlive the source (tests and fuzzers call readers this way).
    void OpenMemory(std::string_view text);

    // Copies up to size bytes into buffer; 0 at the end (or after a failure, see Failed).
    [[nodiscard]] size_t Read(char* buffer, size_t size);
    // The next bytes, at most the chunk size; empty at the end (or after a failure). The view is
    // valid until the next NextChunk, Open or Close.
    [[nodiscard]] std::string_view NextChunk();

    // Offset in the (decompressed) data of the first byte Read hands out: past a byte-order mark,
    // or the range's begin.
    uint64_t StartOffset() const { return startOffset_; }

    bool Compressed() const { return gz_ != nullptr || inflate_ != nullptr; }
    // The file is a pipe or another stream: it is read once, from its start, and cannot be entered
    // in the middle.
    bool Stream() const { return stream_; }
    // Opening or reading failed: the data handed out so far is not the file's.
    bool Failed() const { return !problem_.empty() || window_.Cut(); }
    // The last Open failed because the file (or a folder on its path) does not exist.
    bool Missing() const { return missing_; }
    // Why opening or reading failed, as a user reads it ("" when nothing failed).
    const std::string& Problem() const;
    void Close();

private:
    bool OpenFile(const std::string& path);
    bool OpenStream();
    bool StartInflate();
    size_t InflateRead(char* buffer, size_t size);
    size_t ReadDecompressed(char* buffer, size_t size);
    void Fail(std::string problem);
    void SkipByteOrderMark();
    void CheckGzipEnd();
    void UseMappingWhenPlainFile();
    std::string_view MappedChunk();
    std::string_view CopiedChunk();
    bool CutShorter(uint64_t sizeNow);

    size_t chunkSize_;
    MappedWindow window_;
    bool mapping_ = false;      // NextChunk maps the file's windows
    uint64_t sizeAtOpen_ = 0;   // a mapped file's size when it was opened
    std::vector<char> copied_;  // NextChunk's buffer when it copies (allocated on first use)
    int fd_ = -1;
    void* gz_ = nullptr;       // gzFile, kept opaque so zlib's header stays out of every reader
    bool stream_ = false;      // a pipe: read() in order, no offsets
    void* inflate_ = nullptr;  // z_stream of a compressed pipe
    std::vector<char> streamInput_;
    bool inputEnded_ = false;   // the pipe's writer closed it
    bool memberEnded_ = false;  // the last gzip member read was whole
    std::string_view memory_;
    bool inMemory_ = false;
    uint64_t position_ = 0;
    uint64_t end_ = UINT64_MAX;
    uint64_t startOffset_ = 0;
    char pending_[3] = {};  // the first bytes of a compressed stream or a pipe, handed out first
    size_t pendingCount_ = 0, pendingAt_ = 0;
    bool missing_ = false;
    std::string problem_;
};

}  // namespace tallowby
