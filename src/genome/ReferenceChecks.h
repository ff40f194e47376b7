#pragma once
// Site checks against the chromosome a reference handle holds, or against the length index. Each
// shows at most one notice.

#include "genome/ChromosomeLengthIndex.h"
#include "genome/ReferenceHandle.h"

#include <cstddef>
#include <string>

namespace tallowby {

// The site must lie within the chromosome the handle holds (end equal to the length passes).
[[nodiscard]] bool CheckSiteInReference(const ReferenceHandle& reference, const std::string& chrom, int start, int end);

// The same against the length index, for the database path and chromosome.
[[nodiscard]] bool CheckSiteInLengthIndex(const ChromosomeLengthIndex& lengths, const std::string& databasePath,
                                          const std::string& chrom, int start, int end);

// Which site ends are too close to the chromosome's edge to carry a two-base splice motif: the start
// when start < 2, the end when end + 2 >= length. A chromosome the handle does not hold gives its
// notice and None.
enum class SpliceEdge { None, Start, End, Both };
// The same rule for a chromosome of the given length.
[[nodiscard]] SpliceEdge SpliceEdgeOf(size_t length, int start, int end);
[[nodiscard]] SpliceEdge CheckSpliceEdge(const ReferenceHandle& reference, const std::string& chrom, int start,
                                         int end);

}  // namespace tallowby
