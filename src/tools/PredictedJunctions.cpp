#include "tools/PredictedJunctions.h"

#include "base/Checks.h"
#include "base/Messages.h"
#include "base/Text.h"
#include "genome/ChromosomeNames.h"
#include "genome/LineReader.h"
#include "genome/ReadProblems.h"
#include "tools/JunctionLines.h"
#include "tools/PredictionFormat.h"

#include <algorithm>
#include <tuple>

namespace tallowby {

namespace {

bool SameJunction(const PredictedJunction& a, const PredictedJunction& b) {
    return a.chrom == b.chrom && a.start == b.start && a.end == b.end && a.strand == b.strand;
}

// Sorts the junctions into table order and keeps each once, with its first line's reads.
size_t SortAndMerge(std::vector<PredictedJunction>& junctions) {
    std::stable_sort(junctions.begin(), junctions.end(), JunctionBefore);
    auto kept = std::unique(junctions.begin(), junctions.end(), SameJunction);
    const size_t repeated = static_cast<size_t>(junctions.end() - kept);
    junctions.erase(kept, junctions.end());
    return repeated;
}

void Count(LineKind kind, uint64_t lineNumber, PredictionSkips& skips) {
    switch (kind) {
        case LineKind::Comment:
            skips.comments.Add(lineNumber);
            break;
        case LineKind::Linear:
            skips.linear.Add(lineNumber);
            break;
        case LineKind::Malformed:
            skips.malformed.Add(lineNumber);
            break;
        case LineKind::Junction:
        case LineKind::Header:
            break;
    }
}

}  // namespace

bool JunctionBefore(const PredictedJunction& a, const PredictedJunction& b) {
    return std::tie(a.chrom, a.start, a.end, a.strand) < std::tie(b.chrom, b.start, b.end, b.strand);
}

std::optional<PredictedJunctions> ReadPredictedJunctions(const std::string& path, std::optional<PredictTool> tool) {
    if (!CheckInput(path, "circle file", InputKind::File)) return std::nullopt;
    if (!tool) tool = RecognisePredictionFormat(path);
    if (!tool) return std::nullopt;
    PredictedJunctions read;
    read.tool = *tool;
    LineReader lines;
    if (!lines.Open(path)) {
        ReportUnreadableFile(path, lines.Source());
        return std::nullopt;
    }
    JunctionLines reader(*tool);
    PredictedJunction junction;
    for (std::string_view line; lines.Next(line);) {
        if (line.empty()) continue;
        const LineKind kind = reader.Read(line, junction);
        if (kind == LineKind::Junction)
            read.junctions.push_back(std::move(junction));
        else
            Count(kind, lines.LineNumber(), read.skips);
    }
    if (!CheckReadWhole(path, lines.Source())) return std::nullopt;
    if (read.junctions.empty() && read.skips.malformed.count > 0) {
        ShowError(Format("No junction of %s could be read as %s output: %s", PrintableText(path).c_str(),
                         PredictToolName(*tool), SkippedPredictionText(read.skips, path).c_str()));
        return std::nullopt;
    }
    read.repeated = SortAndMerge(read.junctions);
    return read;
}

}  // namespace tallowby
