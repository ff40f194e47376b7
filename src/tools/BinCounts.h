#pragma once
// Counts per 1 Mb bin of a chromosome, and the circos data tables made of them.
//
// A position p (as the file gives it) lies in bin p / 1000000; bin b covers b * 1000000 to
// b * 1000000 + 999999.

#include <map>
#include <string>
#include <utility>

namespace tallowby {

constexpr int kBinSize = 1000000;

// (chromosome, bin) -> count, chromosomes in byte order, then bins upward.
using BinCounts = std::map<std::pair<std::string, int>, int>;

// The bin of a position; negative for positions below -999999.
[[nodiscard]] inline int BinOf(long long position) { return static_cast<int>(position / kBinSize); }

// "chrom bin-start bin-end count" for every bin of every chromosome from bin 0 to its last counted
// bin (0 for the bins between), one blank between the fields.
[[nodiscard]] std::string BinTableText(const BinCounts& counts);

// Writes BinTableText whole or not at all; false after "Failed to write %s.".
[[nodiscard]] bool WriteBinFile(const BinCounts& counts, const std::string& path);

}  // namespace tallowby
