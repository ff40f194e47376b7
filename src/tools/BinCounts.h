#pragma once
// Counts per 1 Mb bin of a chromosome, and the circos data tables made of them.
//
// A position p (as the file gives it) lies in bin p / 1000000; bin b covers b * 1000000 to
// b * 1000000 + 999999. The picture of a small genome is drawn in finer bins of the same kind
// (p / size, covering b * size to b * size + size - 1); the tables of the designed layout keep 1 Mb.

#include <functional>
#include <map>
#include <string>
#include <utility>

namespace tallowby {

constexpr int kBinSize = 1000000;

// (chromosome, bin) -> count, chromosomes in byte order, then bins upward.
using BinCounts = std::map<std::pair<std::string, int>, int>;
// Chromosome -> length, looked up by string_view as well.
using ChromosomeLengthMap = std::map<std::string, int, std::less<>>;
// (chromosome, position) -> count: what counts in any bin size can be made from.
using PositionCounts = std::map<std::pair<std::string, long long>, int>;

// The bin of a position; negative for positions below -(size - 1).
[[nodiscard]] inline int BinOf(long long position, int size = kBinSize) { return static_cast<int>(position / size); }

// The positions' counts summed per bin of `size`.
[[nodiscard]] BinCounts BinPositions(const PositionCounts& positions, int size);

// "chrom bin-start bin-end count" for every bin of every chromosome from bin 0 to its last counted
// bin (0 for the bins between), one blank between the fields.
[[nodiscard]] std::string BinTableText(const BinCounts& counts);

// Writes BinTableText whole or not at all; false after "Failed to write %s.".
[[nodiscard]] bool WriteBinFile(const BinCounts& counts, const std::string& path);

// The table circos draws for bins of `size`: only bins with a count that start within their
// chromosome's length (lengths: chromosome -> length), so that a call far beyond a small genome
// cannot fill the table with empty bins.
[[nodiscard]] std::string DrawnBinText(const BinCounts& counts, int size, const ChromosomeLengthMap& lengths);

}  // namespace tallowby
