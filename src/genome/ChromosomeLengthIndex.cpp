/*
 * Maps each (database path, chromosome) pair to a length in bases in one ordered map; a lookup of
 * an unrecorded pair returns nothing.
 */
#include "genome/ChromosomeLengthIndex.h"

namespace tallowby {

std::optional<int> ChromosomeLengthIndex::Find(const std::string& databasePath, const std::string& chrom) const {
    auto found = lengths_.find({databasePath, chrom});
    if (found == lengths_.end()) return std::nullopt;
    return found->second;
}

void ChromosomeLengthIndex::Record(const std::string& databasePath, const std::string& chrom, int length) {
    // operator[] inserts the pair or overwrites its earlier length.
    lengths_[{databasePath, chrom}] = length;
}

void ChromosomeLengthIndex::RecordIfUnknown(const std::string& databasePath, const std::string& chrom, int length) {
    // try_emplace leaves an existing length untouched and drops the new one.
    lengths_.try_emplace({databasePath, chrom}, length);
}

}  // namespace tallowby
