#include "align/GivenHits.h"

#include "base/Checks.h"
#include "base/Messages.h"
#include "base/Text.h"
#include "base/WholeFile.h"
#include "genome/ChromosomeNames.h"
#include "genome/LineReader.h"
#include "genome/ReadProblems.h"

#include <fstream>
#include <iterator>

namespace tallowby {

namespace {

// blastn's lines hold fourteen comma-separated columns, the query id first.
constexpr size_t kHitColumns = 14;

bool IsHitLine(std::string_view line) {
    size_t commas = 0;
    for (char c : line) commas += c == ',';
    return commas + 1 >= kHitColumns;
}

std::string_view QueryIdOf(std::string_view line) { return line.substr(0, line.find(',')); }

// One file's hit lines appended to `joined`, each ending in a newline (a file cut after its last
// line's text must not run into the next file's first line). Lines too short to be hits are left out
// and counted, so that the message about them names the file they came from.
bool AppendGivenFile(const std::string& file, const QuerySequences& queries, const std::string& queryName,
                     std::string& joined, SkippedLines& skipped) {
    if (!CheckInput(file, "hits file", InputKind::Stream)) return false;
    LineReader lines;
    if (!lines.Open(file)) {
        ReportUnreadableFile(file, lines.Source());
        return false;
    }
    for (std::string_view line; lines.Next(line);) {
        if (line.empty()) continue;
        if (!IsHitLine(line)) {
            skipped.Add(lines.LineNumber());
            continue;
        }
        const std::string query(QueryIdOf(line));
        if (!queries.count(query)) {
            ShowError(
                Format("The hits file %s holds hits of the read '%s' (line %llu), which is not among the "
                       "reads of %s: it belongs to other reads.",
                       PrintableText(file).c_str(), PrintableText(query).c_str(),
                       static_cast<unsigned long long>(lines.LineNumber()), PrintableText(queryName).c_str()));
            return false;
        }
        joined.append(line);
        joined += '\n';
    }
    return CheckReadWhole(file, lines.Source());
}

// WriteWholeFile writes beside the file and renames: a cut file never takes the name.
bool WriteWhole(const std::string& path, const std::string& text) {
    if (WriteWholeFile(path, text)) return true;
    ReportWriteFailure(path);
    return false;
}

}  // namespace

bool JoinGivenHits(const std::vector<std::string>& files, const QuerySequences& queries, const std::string& queryName,
                   const std::string& output, std::string* note) {
    std::string joined;
    std::vector<SkippedLines> skipped(files.size());
    for (size_t i = 0; i < files.size(); ++i)
        if (!AppendGivenFile(files[i], queries, queryName, joined, skipped[i])) return false;
    if (!WriteWhole(output, joined)) return false;
    for (size_t i = 0; i < files.size(); ++i) {
        const std::string text = SkippedLinesText(skipped[i], files[i]);
        if (text.empty()) continue;
        if (note)
            *note += (note->empty() ? "" : " ") + text;
        else
            ReportSkippedLines(skipped[i], files[i]);
    }
    return true;
}

bool SearchHitsOnly(SequenceResults& results, const SequenceBlastRequest& request, const std::string& hitsPath) {
    if (!CheckInput(request.database.path, "database", InputKind::File)) return false;
    std::string readNote;
    {
        StatusWhile blasting("start blast...");
        if (!RunSequenceBlast(results, request, &readNote)) return false;
    }
    std::ifstream found(SequenceBlastOutput(), std::ios::binary);
    std::string hits((std::istreambuf_iterator<char>(found)), std::istreambuf_iterator<char>());
    if (!found.good() && !found.eof()) {
        ShowError(Format("Failed to read %s.", PrintableText(SequenceBlastOutput()).c_str()));
        return false;
    }
    if (!WriteWhole(hitsPath, hits)) return false;
    if (!readNote.empty()) SetStatusText(readNote);
    return true;
}

}  // namespace tallowby
