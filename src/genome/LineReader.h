#pragma once
// Text lines of a file (plain or gzip-compressed), one per call, read in chunks of the buffer size.
// A line is handed out without its line feed and without a carriage return before it, straight
// from the chunk that holds it; a line that goes on past its chunk is put together in a buffer that
// grows to hold it, so it may be of any length. The view is valid until the next call. A byte-order
// mark at the start of the file is not part of the first line (ByteSource skips it).
//
// After the last line, Source().Failed() tells whether the data ended because reading failed: the
// lines handed out are then not the whole file.
//
// Use: LineReader lines; if (lines.Open(path)) for (std::string_view line; lines.Next(line);) ...

#include "genome/ByteSource.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace tallowby {

class LineReader {
public:
    explicit LineReader(size_t bufferSize = 1 << 20) : source_(bufferSize) {}

    [[nodiscard]] bool Open(const std::string& path) { return Reset(source_.Open(path), 1); }
    // The lines of the byte range [begin, end) of a plain file; begin must be a line start, whose
    // line number in the file is firstLine.
    [[nodiscard]] bool OpenRange(const std::string& path, uint64_t begin, uint64_t end, uint64_t firstLine = 1) {
        return Reset(source_.OpenRange(path, begin, end), firstLine);
    }
    void OpenMemory(std::string_view text) { Reset((source_.OpenMemory(text), true), 1); }

    // The next line; false at the end of the data (or when reading failed).
    [[nodiscard]] bool Next(std::string_view& line);

    // Offsets in the (decompressed) data: where the line last handed out starts, and where the
    // line after it starts.
    uint64_t LineStart() const { return lineStart_; }
    uint64_t LineEnd() const { return lineEnd_; }
    // The number of the line last handed out, counted from 1 at the file's first line.
    uint64_t LineNumber() const { return lineNumber_; }

    bool Compressed() const { return source_.Compressed(); }
    bool Failed() const { return source_.Failed(); }
    const ByteSource& Source() const { return source_; }

private:
    bool Reset(bool opened, uint64_t firstLine);
    bool Refill();

    void PrefetchAfter(size_t searched);
    std::string_view HandOut(std::string_view line);

    ByteSource source_;
    std::string_view chunk_;            // unread bytes of the source's current chunk
    uint64_t chunkOffset_ = 0;          // data offset of chunk_'s first byte
    const char* prefetched_ = nullptr;  // the chunk's bytes before it were asked for ahead of use
    std::string pending_;               // the start of a line that goes on past its chunk
    bool pendingHandedOut_ = false;     // the line last handed out is pending_
    uint64_t lineStart_ = 0, lineEnd_ = 0;
    uint64_t lineNumber_ = 0;
    bool atEnd_ = true;
};

}  // namespace tallowby
