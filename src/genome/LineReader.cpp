#include "genome/LineReader.h"

#include <algorithm>
#include <cstring>

namespace tallowby {

namespace {

// A mapped file's bytes come from main memory, and the processor's own prefetching stops at every
// page boundary: asking for the bytes this far ahead of the line search keeps it from waiting on
// memory at each page (without it, finding the lines of a big mapped file took a third longer).
constexpr size_t kPrefetchAhead = 1024;
constexpr size_t kCacheLine = 64;

}  // namespace

bool LineReader::Reset(bool opened, uint64_t firstLine) {
    chunk_ = {};
    prefetched_ = nullptr;
    pending_.clear();
    pendingHandedOut_ = false;
    chunkOffset_ = lineStart_ = lineEnd_ = source_.StartOffset();
    lineNumber_ = firstLine - 1;
    atEnd_ = !opened;
    return opened;
}

// Takes the next chunk of the source; false when nothing more could be read.
bool LineReader::Refill() {
    if (atEnd_) return false;
    chunk_ = source_.NextChunk();
    prefetched_ = chunk_.data();
    atEnd_ = chunk_.empty();
    return !atEnd_;
}

void LineReader::PrefetchAfter(size_t searched) {
    const char* ahead = chunk_.data() + std::min(chunk_.size(), searched + kPrefetchAhead);
    for (; prefetched_ < ahead; prefetched_ += kCacheLine) __builtin_prefetch(prefetched_);
}

// Counts the line and drops a carriage return before its line feed.
std::string_view LineReader::HandOut(std::string_view line) {
    ++lineNumber_;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
}

bool LineReader::Next(std::string_view& line) {
    if (pendingHandedOut_) {
        pending_.clear();
        pendingHandedOut_ = false;
    }
    for (;;) {
        const void* feed = chunk_.empty() ? nullptr : std::memchr(chunk_.data(), '\n', chunk_.size());
        if (feed) {
            const size_t length = static_cast<size_t>(static_cast<const char*>(feed) - chunk_.data());
            PrefetchAfter(length);
            lineStart_ = chunkOffset_ - pending_.size();
            std::string_view whole = chunk_.substr(0, length);
            if (!pending_.empty()) {
                pending_.append(whole);
                whole = pending_;
                pendingHandedOut_ = true;
            }
            chunk_.remove_prefix(length + 1);
            chunkOffset_ += length + 1;
            lineEnd_ = chunkOffset_;
            line = HandOut(whole);
            return true;
        }
        // The line goes on in the next chunk, which replaces this one.
        pending_.append(chunk_);
        chunkOffset_ += chunk_.size();
        if (!Refill()) break;
    }
    if (pending_.empty() || source_.Failed()) return false;
    // The last line of a file without a final line feed.
    lineStart_ = chunkOffset_ - pending_.size();
    lineEnd_ = chunkOffset_;
    pendingHandedOut_ = true;
    line = HandOut(pending_);
    return true;
}

}  // namespace tallowby
