/*
 * Writes per-bin counts as circos tables, with one blank between the fields.
 */
#include "tools/BinCounts.h"

#include "base/Messages.h"
#include "base/Text.h"
#include "base/WholeFile.h"

namespace tallowby {

namespace {
void AppendBin(std::string& text, const std::string& chrom, int bin, int count, int size = kBinSize) {
    // Computed in long long so that bin times size cannot overflow int; for example, bin 3 of size
    // 1000000 gives 3000000 to 3999999.
    const long long start = static_cast<long long>(bin) * size;
    text += Format("%s %lld %lld %d\n", chrom.c_str(), start, start + size - 1, count);
}
}  // namespace

std::string BinTableText(const BinCounts& counts) {
    std::string text;
    const std::string* chrom = nullptr;
    int next = 0;  // the chromosome's first bin not written yet
    for (const auto& [key, count] : counts) {
        // The map keeps each chromosome's bins together and in order, so a new chromosome name
        // restarts the gap filling at bin 0.
        if (!chrom || *chrom != key.first) chrom = &key.first, next = 0;
        if (key.second < next) continue;  // no bin lies below 0
        // Bins missing between counted ones are written with count 0. For example, counts at bins
        // 0 and 3 give rows for bins 0, 1 and 2 (the last two with 0) and then bin 3.
        for (; next < key.second; ++next) AppendBin(text, *chrom, next, 0);
        AppendBin(text, *chrom, next++, count);
    }
    return text;
}

BinCounts BinPositions(const PositionCounts& positions, int size) {
    BinCounts counts;
    for (const auto& [at, count] : positions) counts[{at.first, BinOf(at.second, size)}] += count;
    return counts;
}

std::string DrawnBinText(const BinCounts& counts, int size, const ChromosomeLengthMap& lengths) {
    std::string text;
    for (const auto& [key, count] : counts) {
        auto length = lengths.find(key.first);
        // Example: with size 100000 and length 250000, bins 0, 1 and 2 start below the length and
        // are kept, while bin 3 starts at 300000 and is dropped, as are bins of chromosomes
        // without a length.
        if (count > 0 && key.second >= 0 && length != lengths.end() &&
            static_cast<long long>(key.second) * size < length->second)
            AppendBin(text, key.first, key.second, count, size);
    }
    return text;
}

bool WriteBinFile(const BinCounts& counts, const std::string& path) {
    // A failed write is reported before false is returned.
    if (WriteWholeFile(path, BinTableText(counts))) return true;
    ReportWriteFailure(path);
    return false;
}

}  // namespace tallowby
