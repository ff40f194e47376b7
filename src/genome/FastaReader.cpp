/*
 * Reads FASTA text from a ByteSource one chunk at a time, handing out sequence as views into the
 * current chunk (or into a static '\r') rather than copies. pos_ walks the chunk, chunkOffset_
 * turns it into a data offset, and atLineStart_ carries across chunk boundaries whether a line
 * begins at pos_; both the header search and the end of a record depend on it. After Open or
 * OpenMemory, NextHeader must come before NextPiece, while OpenRecordBody starts already inside a
 * record. NextPiece stops in front of a '>' at a line start and leaves it for NextHeader.
 */
#include "genome/FastaReader.h"

#include <algorithm>
#include <cstring>

namespace tallowby {

namespace {

// Marks a cached search position as not searched yet, since no chunk index can reach it.
constexpr size_t kUnknown = SIZE_MAX;

bool IsNoBase(char c) { return c == ' ' || c == '\t' || c == '\0'; }

}  // namespace

std::string_view FastaName(std::string_view header) {
    size_t cut = header.find_first_of(" \t");
    return cut == std::string_view::npos ? header : header.substr(0, cut);
}

FastaReader::FastaReader(size_t bufferSize) : source_(bufferSize) {}

void FastaReader::Restart(uint64_t offset) {
    chunk_ = {};
    pos_ = end_ = 0;
    // Offsets count from where reading starts, so after OpenRecordBody, HeaderStart and BodyStart
    // match file offsets.
    chunkOffset_ = offset;
    atLineStart_ = true;
    pendingReturn_ = false;
    nextFeed_ = nextBlank_ = nextTab_ = nextNul_ = kUnknown;
}

bool FastaReader::Open(const std::string& path) {
    atEnd_ = !source_.Open(path);
    Restart(source_.StartOffset());
    inRecord_ = false;
    return !atEnd_;
}

bool FastaReader::OpenRecordBody(const std::string& path, uint64_t begin, uint64_t end) {
    atEnd_ = !source_.OpenRange(path, begin, end);
    Restart(begin);
    // Starts inside the record, so NextPiece works with no NextHeader first.
    inRecord_ = !atEnd_;
    return !atEnd_;
}

void FastaReader::OpenMemory(std::string_view text) {
    source_.OpenMemory(text);
    Restart(source_.StartOffset());
    inRecord_ = atEnd_ = false;
}

bool FastaReader::Refill() {
    if (atEnd_) return false;
    // The dropped chunk's last byte decides whether the new chunk's first byte starts a line.
    if (end_ > 0) atLineStart_ = chunk_[end_ - 1] == '\n';
    chunkOffset_ += end_;
    pos_ = end_ = 0;
    nextFeed_ = nextBlank_ = nextTab_ = nextNul_ = kUnknown;
    chunk_ = source_.NextChunk();
    if (chunk_.empty()) {
        atEnd_ = true;
        // chunkOffset_ has by now added up every chunk's size, so this is the offset just past the
        // last byte.
        dataEnd_ = chunkOffset_;
        return false;
    }
    end_ = chunk_.size();
    return true;
}

size_t FastaReader::NextOf(char byte, size_t& cached) {
    // A cached hit behind pos_ has been passed and is searched again from pos_, while one at or
    // after pos_ still holds. For example, in "ACGT GG\n" the blank at 4 serves until pos_ moves
    // past it to 5.
    if (cached == kUnknown || cached < pos_) {
        const void* hit = std::memchr(chunk_.data() + pos_, byte, end_ - pos_);
        cached = hit ? static_cast<size_t>(static_cast<const char*>(hit) - chunk_.data()) : end_;
    }
    return cached;
}

bool FastaReader::NextHeader() {
    inRecord_ = false;
    pendingReturn_ = false;
    for (;;) {
        if (pos_ == end_ && !Refill()) return false;
        // Sequence lines never hold '>', so the next header is found by searching for it alone.
        const char* at = chunk_.data() + pos_;
        const char* stop = chunk_.data() + end_;
        while (at < stop) {
            const char* hit = static_cast<const char*>(std::memchr(at, '>', stop - at));
            if (!hit) break;
            // A hit at pos_ has its previous byte in the chunk before, or has none, so
            // atLineStart_ stands for it.
            bool lineStart = hit == chunk_.data() + pos_ ? atLineStart_ : hit[-1] == '\n';
            if (lineStart) {
                pos_ = hit - chunk_.data();
                headerStart_ = Offset();
                ++pos_;
                return ReadHeaderLine();
            }
            at = hit + 1;
        }
        atLineStart_ = chunk_[end_ - 1] == '\n';
        pos_ = end_;
    }
}

// Reads the rest of the header line, which may span chunks.
bool FastaReader::ReadHeaderLine() {
    header_.clear();
    for (;;) {
        if (pos_ == end_ && !Refill()) break;
        const char* start = chunk_.data() + pos_;
        const void* feed = std::memchr(start, '\n', end_ - pos_);
        if (feed) {
            size_t length = static_cast<const char*>(feed) - start;
            header_.append(start, length);
            pos_ += length + 1;
            atLineStart_ = true;
            break;
        }
        header_.append(start, end_ - pos_);
        pos_ = end_;
    }
    // When reading fails, no header is returned and inRecord_ stays false, as at the end of the
    // file.
    if (source_.Failed()) return false;
    if (!header_.empty() && header_.back() == '\r') header_.pop_back();
    // name_ views header_, so it changes at the next NextHeader.
    name_ = FastaName(header_);
    bodyStart_ = Offset();
    inRecord_ = true;
    return true;
}

bool FastaReader::NextPiece(std::string_view& piece) {
    // Static, so a returned view of the lone '\r' stays valid after the call.
    static const char kReturn = '\r';
    while (inRecord_) {
        if (pos_ == end_ && !Refill()) {
            inRecord_ = pendingReturn_ = false;  // a '\r' at the very end closes the last line
            return false;
        }
        char first = chunk_[pos_];
        // The previous chunk ended a piece with a '\r' that was dropped then. Unless a line feed
        // follows, it was a base, and it is given now as its own piece while pos_ stays put.
        if (pendingReturn_) {
            pendingReturn_ = false;
            if (first != '\n') {
                piece = std::string_view(&kReturn, 1);  // a '\r' inside a line is sequence
                return true;
            }
        }
        if (first == '\n') {
            ++pos_;
            atLineStart_ = true;
            continue;
        }
        // The header is not read here, so NextHeader finds it at pos_ with atLineStart_ still
        // true.
        if (atLineStart_ && first == '>') {
            inRecord_ = false;
            return false;
        }
        atLineStart_ = false;
        const size_t lineEnd = NextOf('\n', nextFeed_);  // end_ when the line goes on in the next chunk
        if (IsNoBase(first)) {
            while (pos_ < lineEnd && IsNoBase(chunk_[pos_])) ++pos_;
            continue;
        }
        const size_t cut = std::min({lineEnd, NextOf(' ', nextBlank_), NextOf('\t', nextTab_), NextOf('\0', nextNul_)});
        const char* start = chunk_.data() + pos_;
        size_t length = cut - pos_;
        pos_ = cut;
        // Only a '\r' just before the line end is dropped. When the line end is the chunk's end,
        // the line feed may open the next chunk, so the '\r' is held back.
        if (cut == lineEnd && start[length - 1] == '\r') {
            --length;
            if (lineEnd == end_) pendingReturn_ = true;
        }
        // For the line "GT \r\n", after "GT" and the blank the piece is just "\r", which drops to
        // nothing.
        if (length == 0) continue;
        piece = std::string_view(start, length);
        return true;
    }
    return false;
}

}  // namespace tallowby
