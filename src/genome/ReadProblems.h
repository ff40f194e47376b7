#pragma once
// What the genome readers tell the user about a file they could not read, or read only in part:
// one message per file, never one per line.

#include "genome/ByteSource.h"
#include "genome/ChromosomeSearch.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace tallowby {

// After a failed Open: Missing for a file that is not there (the callers treat it as holding
// nothing, as they always have); otherwise the error "The file %s cannot be read: %s." and
// ReadFailed.
[[nodiscard]] SearchOutcome OpenFailure(const std::string& path, const ByteSource& source);

// "The file %s cannot be read: %s." whatever the reason (a file read a moment ago that is gone now).
void ReportUnreadableFile(const std::string& path, const ByteSource& source);

// After reading: true when the data ended with the file. Otherwise the error "Failed to read %s:
// %s." has been shown and nothing read from the file may be used.
[[nodiscard]] bool CheckReadWhole(const std::string& path, const ByteSource& source);

// The malformed lines a load passed over: how many, and the number of the first.
struct SkippedLines {
    size_t count = 0;
    uint64_t firstLine = 0;
    void Add(uint64_t lineNumber) {
        if (count++ == 0) firstLine = lineNumber;
    }
    // Adds the lines another read skipped (read before or after this one's).
    void Add(const SkippedLines& other) {
        if (other.count == 0) return;
        if (count == 0 || other.firstLine < firstLine) firstLine = other.firstLine;
        count += other.count;
    }
};

// Once per load, on the status line: "Skipped N malformed lines of FILE (first: line L)."; nothing
// when no line was skipped.
void ReportSkippedLines(const SkippedLines& skipped, const std::string& path);
// That text, for a caller that says it later with other notes ("" when no line was skipped).
[[nodiscard]] std::string SkippedLinesText(const SkippedLines& skipped, const std::string& path);

}  // namespace tallowby
