/*
 * Reads a prediction file's back-splice junctions through one JunctionLines reader and puts them
 * in table order with repeats merged. Each non-empty line goes to the reader: a Junction is kept,
 * and Comment, Linear and Malformed lines go to the skip tallies. After a whole read, a file that
 * gave no junction but did give malformed lines is refused. Otherwise the junctions are sorted by
 * chromosome rank, start, end, strand and file index, and std::unique keeps the first line of each
 * run.
 */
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
#include <map>
#include <string_view>
#include <tuple>

namespace tallowby {

namespace {

// Reads are not compared, so two lines that differ only in their reads are one junction.
bool SameJunction(const PredictedJunction& a, const PredictedJunction& b) {
    return a.chrom == b.chrom && a.start == b.start && a.end == b.end && a.strand == b.strand;
}

// A junction's place in table order with its chromosome as a rank: comparing it costs no string
// comparison, and sorting it moves no strings.
struct SortKey {
    int chrom, start, end;
    char strand;
    size_t line;  // the junction's index in file order, which keeps the sort stable
    bool operator<(const SortKey& other) const {
        return std::tie(chrom, start, end, strand, line) <
               std::tie(other.chrom, other.start, other.end, other.strand, other.line);
    }
};

// The junctions in table order (JunctionBefore), junctions alike in file order.
void SortJunctions(std::vector<PredictedJunction>& junctions) {
    // std::map orders names by bytes, so ranks follow JunctionBefore's chromosome order; "chr10"
    // and "chr2" get ranks 0 and 1. The keys view the junctions' own strings and are not used
    // after the moves below.
    std::map<std::string_view, int> ranks;
    for (const PredictedJunction& junction : junctions) ranks.emplace(junction.chrom, 0);
    int rank = 0;
    for (auto& [name, value] : ranks) value = rank++;
    std::vector<SortKey> keys;
    keys.reserve(junctions.size());
    for (size_t i = 0; i < junctions.size(); ++i) {
        const PredictedJunction& j = junctions[i];
        // find always succeeds, since every name was inserted above.
        keys.push_back({ranks.find(j.chrom)->second, j.start, j.end, j.strand, i});
    }
    std::sort(keys.begin(), keys.end());
    std::vector<PredictedJunction> sorted;
    sorted.reserve(junctions.size());
    // Each index appears once in keys, so each junction is moved exactly once.
    for (const SortKey& key : keys) sorted.push_back(std::move(junctions[key.line]));
    junctions = std::move(sorted);
}

// Sorts the junctions into table order and keeps each once, with its first line's reads.
size_t SortAndMerge(std::vector<PredictedJunction>& junctions) {
    SortJunctions(junctions);
    // After the sort, equal junctions are adjacent with the earliest line first, so unique keeps
    // that line's reads. Three lines of one junction leave one junction and a repeated count of 2.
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
        // Headers and junctions are no skips.
        case LineKind::Header:
            break;
    }
}

}  // namespace

// Must order the same fields as SortJunctions, so its ranks agree with this comparison.
bool JunctionBefore(const PredictedJunction& a, const PredictedJunction& b) {
    return std::tie(a.chrom, a.start, a.end, a.strand) < std::tie(b.chrom, b.start, b.end, b.strand);
}

std::optional<PredictedJunctions> ReadPredictedJunctions(const std::string& path, std::optional<PredictTool> tool) {
    if (!CheckInput(path, "circle file", InputKind::File)) return std::nullopt;
    // RecognisePredictionFormat has already shown its message when it returns nothing.
    if (!tool) tool = RecognisePredictionFormat(path);
    if (!tool) return std::nullopt;
    LineReader lines;
    if (!lines.Open(path)) {
        ReportUnreadableFile(path, lines.Source());
        return std::nullopt;
    }
    return ReadPredictedJunctionLines(lines, path, *tool);
}

std::optional<PredictedJunctions> ReadPredictedJunctionLines(LineReader& lines, const std::string& path,
                                                             PredictTool tool) {
    PredictedJunctions read;
    read.tool = tool;
    JunctionLines reader(tool);
    PredictedJunction junction;
    for (std::string_view line; lines.Next(line);) {
        // Empty lines are neither read nor counted as skipped.
        if (line.empty()) continue;
        // The reader keeps what earlier lines taught it, such as find_circ's category column, so
        // all lines go through this one reader in file order.
        const LineKind kind = reader.Read(line, junction);
        if (kind == LineKind::Junction)
            read.junctions.push_back(std::move(junction));
        else
            Count(kind, lines.LineNumber(), read.skips);
    }
    if (!CheckReadWhole(path, lines.Source())) return std::nullopt;
    // Only malformed lines make the file fail; a file of nothing but comments or headers reads as
    // empty without an error.
    if (read.junctions.empty() && read.skips.malformed.count > 0) {
        ShowError(Format("No junction of %s could be read as %s output: %s", PrintableText(path).c_str(),
                         PredictToolName(tool), SkippedPredictionText(read.skips, path).c_str()));
        return std::nullopt;
    }
    read.repeated = SortAndMerge(read.junctions);
    return read;
}

}  // namespace tallowby
