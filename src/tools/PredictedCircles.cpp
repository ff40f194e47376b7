/*
 * Names the prediction tools and counts a prediction file's circRNAs per bin of their starts.
 * CountPredictedCircles opens the file and hands it to CountPredictedCircleLines. That function
 * reads each line's chromosome and start and tallies them per exact position in a local map. Only
 * after the whole file has read without error are the tallies added to the caller's bin counts,
 * and to the per-start counts when asked; the skipped lines are reported after that.
 * CheckPredictedFileName is a separate question put before any reading.
 */
#include "tools/PredictedCircles.h"

#include "base/Messages.h"
#include "base/Text.h"
#include "genome/LineReader.h"
#include "genome/ReadProblems.h"
#include "tools/PredictionLines.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <climits>

namespace tallowby {

namespace {
// The distribution form's tools in its order; kJunctionTools holds the junction table's, and
// kEveryTool holds all six for ParsePredictTool.
const std::vector<PredictTool> kTools = {PredictTool::FindCirc, PredictTool::Ciri, PredictTool::CircExplorer,
                                         PredictTool::Custom};
const std::vector<PredictTool> kJunctionTools = {PredictTool::FindCirc, PredictTool::Ciri, PredictTool::CircExplorer,
                                                 PredictTool::CiriQuant, PredictTool::Bed};
const std::vector<PredictTool> kEveryTool = {PredictTool::FindCirc, PredictTool::Ciri,      PredictTool::CircExplorer,
                                             PredictTool::Custom,   PredictTool::CiriQuant, PredictTool::Bed};

bool EndsWith(const std::string& text, std::string_view end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The start as a number: an optional sign and the leading digits; nothing without a digit.
std::optional<long long> LeadingNumber(std::string_view text) {
    size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    if (i >= text.size() || !std::isdigit(static_cast<unsigned char>(text[i]))) return std::nullopt;
    long long value = 0;
    // Each step is capped at 2^40, so a long run of digits cannot overflow and still ends above
    // INT_MAX. "123abc" gives 123, "-7" gives -7, and "abc" or "-" give nothing.
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i)
        value = std::min(value * 10 + (text[i] - '0'), 1LL << 40);
    return negative ? -value : value;
}
}  // namespace

const char* PredictToolName(PredictTool tool) {
    switch (tool) {
        case PredictTool::FindCirc:
            return "find_circ";
        case PredictTool::Ciri:
            return "CIRI";
        case PredictTool::CircExplorer:
            return "CIRCexplorer";
        case PredictTool::Custom:
            return "custom";
        case PredictTool::CiriQuant:
            return "CIRIquant";
        case PredictTool::Bed:
            return "bed";
    }
    // Reached only for a value outside the enumerators.
    return "";
}

std::optional<PredictTool> ParsePredictTool(std::string_view name) {
    // Names match exactly and by case, so "ciri" is no tool.
    for (PredictTool tool : kEveryTool)
        if (name == PredictToolName(tool)) return tool;
    return std::nullopt;
}

const std::vector<PredictTool>& PredictTools() { return kTools; }

const std::vector<PredictTool>& JunctionTools() { return kJunctionTools; }

bool CheckPredictedFileName(const std::string& path, PredictTool tool) {
    // A pipe's name (/dev/fd/63 of a process substitution) says nothing about what it holds.
    struct stat status {};
    // A path stat cannot read falls through to the name checks; only an existing file that is not
    // regular is let through unasked.
    if (::stat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode)) return true;
    // Custom, CIRIquant and bed files are never asked about.
    if (tool == PredictTool::FindCirc && !EndsWith(path, ".bed"))
        return AskQuestion("The output file of find_circ should be *.bed.\nIgnore?");
    if ((tool == PredictTool::Ciri || tool == PredictTool::CircExplorer) && !EndsWith(path, ".txt"))
        return AskQuestion(Format("The output file of %s should be *.txt.\nIgnore?", PredictToolName(tool)));
    return true;
}

bool CountPredictedCircles(const std::string& path, PredictTool tool, BinCounts& counts, PositionCounts* starts) {
    LineReader lines;
    if (!lines.Open(path)) {
        ReportUnreadableFile(path, lines.Source());
        return false;
    }
    return CountPredictedCircleLines(lines, path, tool, counts, starts);
}

bool CountPredictedCircleLines(LineReader& lines, const std::string& path, PredictTool tool, BinCounts& counts,
                               PositionCounts* starts) {
    // CIRI's chromosome sits behind its ID, in index 1; for every tool the start is the field
    // right after the chromosome.
    const size_t chromField = tool == PredictTool::Ciri ? 1 : 0;
    PositionCounts found;
    PredictionSkips skipped;
    FindCircCategories categories;
    for (std::string_view line; lines.Next(line);) {
        // Comments and CIRI's header are no circRNAs, and no malformed lines either.
        if (!line.empty() && line.front() == '#' && tool == PredictTool::FindCirc) categories.LearnHeader(line);
        // "#" lines were offered to LearnHeader just above, so skipping them here loses no
        // find_circ header. CIRI's first line is skipped whatever it holds.
        if (line.empty() || line.front() == '#' || (tool == PredictTool::Ciri && lines.LineNumber() == 1)) continue;
        if (tool == PredictTool::FindCirc && categories.IsLinear(line)) {
            skipped.linear.Add(lines.LineNumber());
            continue;
        }
        std::optional<std::string_view> chrom = PredictionField(line, chromField);
        std::optional<std::string_view> startText = PredictionField(line, chromField + 1);
        std::optional<long long> start = startText ? LeadingNumber(*startText) : std::nullopt;
        // A start beyond any chromosome would fill the table with millions of empty bins.
        if (!chrom || chrom->empty() || !start || *start <= -kBinSize || *start > INT_MAX) {
            // The line goes into neither found nor the outputs; it only shows up in the status
            // message.
            skipped.malformed.Add(lines.LineNumber());
            continue;
        }
        // Tallied per exact chromosome and start; binning waits until the file is known to be
        // whole.
        ++found[{std::string(*chrom), *start}];
    }
    // Returning here leaves counts and starts exactly as the caller gave them.
    if (!CheckReadWhole(path, lines.Source())) return false;
    // Adds to whatever counts already holds, so several files can be summed into one table.
    for (const auto& [key, count] : BinPositions(found, kBinSize)) counts[key] += count;
    if (starts)
        for (const auto& [key, count] : found) (*starts)[key] += count;
    // Skips are reported only for a file that read whole.
    ReportSkippedPredictionLines(skipped, path);
    return true;
}

}  // namespace tallowby
