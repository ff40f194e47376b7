/*
 * Reads a FASTA query file into one string and checks query text before a BLAST search.
 * ReadQueryFile returns nothing once CheckInput, opening or the whole read fails, each failure
 * reported. CheckBlastQueryText scans the text in memory, tracking the current header id and the
 * ids that already have sequence lines.
 */
#include "align/BlastQuery.h"

#include "base/Checks.h"
#include "base/Messages.h"
#include "base/Text.h"
#include "genome/ByteSource.h"
#include "genome/LineReader.h"
#include "genome/ReadProblems.h"

#include <set>

namespace tallowby {

std::optional<std::string> ReadQueryFile(const std::string& path) {
    if (!CheckInput(path, "fasta sequence", InputKind::Stream)) return std::nullopt;
    ByteSource source;
    if (!source.Open(path)) {
        ReportUnreadableFile(path, source);
        return std::nullopt;
    }
    std::string text;
    char buffer[1 << 16];
    while (size_t count = source.Read(buffer, sizeof buffer)) {
        for (size_t i = 0; i < count; ++i) {
            // A CR is dropped where a line feed follows it; the next chunk may hold that line feed.
            if (!text.empty() && text.back() == '\r' && buffer[i] == '\n') text.pop_back();
            text += buffer[i];
        }
    }
    if (!CheckReadWhole(path, source)) return std::nullopt;
    // A CR that ends the file has no line feed after it, yet is dropped too.
    if (!text.empty() && text.back() == '\r') text.pop_back();
    return text;
}

bool CheckBlastQueryText(std::string_view text) {
    LineReader lines(1 << 16);
    lines.OpenMemory(text);
    bool firstIsHeader = false, seenLine = false, hasId = false;
    std::string id, duplicate;
    std::set<std::string> idsWithSequence;
    for (std::string_view line; lines.Next(line);) {
        if (line.empty()) continue;
        const bool header = line.front() == '>';
        // Only the first non-empty line sets firstIsHeader, so empty text leaves it false and gets
        // the '>' notice.
        if (!seenLine) firstIsHeader = header;
        seenLine = true;
        if (header) {
            id.assign(line.substr(1));
            hasId = true;
            // An id counts as repeated only once its earlier header had sequence: ">a", ">a",
            // "ACGT" passes. Only the first repeated id is kept for the notice.
            if (duplicate.empty() && idsWithSequence.count(id)) duplicate = id;
        } else if (hasId) {
            idsWithSequence.insert(id);
        }
    }
    if (!firstIsHeader) {
        ShowNotice("There should be '>' at the begining of queried sequence ID.");
        return false;
    }
    if (!duplicate.empty()) {
        ShowNotice(Format("There are more than one query id '%s'.", duplicate.c_str()));
        return false;
    }
    return true;
}

}  // namespace tallowby
