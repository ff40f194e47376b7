/*
 * Turns a ByteSource's state after an open or a read into at most one message for the file, shown
 * through ShowError or the status line.
 */
#include "genome/ReadProblems.h"

#include "base/Messages.h"
#include "base/Text.h"
#include "genome/ChromosomeNames.h"

namespace tallowby {

void ReportUnreadableFile(const std::string& path, const ByteSource& source) {
    ShowError(Format("The file %s cannot be read: %s.", PrintableText(path).c_str(), source.Problem().c_str()));
}

SearchOutcome OpenFailure(const std::string& path, const ByteSource& source) {
    // A missing file returns quietly, so only other failures get the error.
    if (source.Missing()) return SearchOutcome::Missing;
    ReportUnreadableFile(path, source);
    return SearchOutcome::ReadFailed;
}

bool CheckReadWhole(const std::string& path, const ByteSource& source) {
    if (!source.Failed()) return true;
    ShowError(Format("Failed to read %s: %s.", PrintableText(path).c_str(), source.Problem().c_str()));
    return false;
}

void ReportSkippedLines(const SkippedLines& skipped, const std::string& path) {
    if (skipped.count > 0) SetStatusText(SkippedLinesText(skipped, path));
}

std::string SkippedLinesText(const SkippedLines& skipped, const std::string& path) {
    if (skipped.count == 0) return "";
    // The cast lets %llu match whatever type uint64_t is.
    return Format("Skipped %zu malformed lines of %s (first: line %llu).", skipped.count, PrintableText(path).c_str(),
                  static_cast<unsigned long long>(skipped.firstLine));
}

}  // namespace tallowby
