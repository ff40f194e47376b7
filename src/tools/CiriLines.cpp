// CIRI2's table: a header line, then one circRNA a line with its ID first and a 1-based start.

#include "tools/JunctionLines.h"

namespace tallowby {

LineKind ReadCiriLine(std::string_view line, PredictedJunction& junction) {
    if (line.starts_with("circRNA_ID\t")) return LineKind::Header;
    if (line.starts_with('#')) return LineKind::Comment;
    return ReadJunctionColumns(line, {.chrom = 1, .start = 2, .end = 3, .reads = 4, .strand = 10, .firstBase = 1},
                               junction);
}

}  // namespace tallowby
