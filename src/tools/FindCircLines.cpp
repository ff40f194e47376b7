// find_circ's sites.bed and splice_sites.bed: BED6 (reads as the score) and its own columns, with
// the category of each junction last.

#include "tools/JunctionLines.h"

namespace tallowby {

LineKind ReadFindCircLine(std::string_view line, FindCircCategories& categories, PredictedJunction& junction) {
    if (line.starts_with('#')) return categories.LearnHeader(line) ? LineKind::Header : LineKind::Comment;
    LineKind kind = ReadJunctionColumns(
        line, {.chrom = 0, .start = 1, .end = 2, .reads = 4, .strand = 5, .firstBase = 0}, junction);
    return kind == LineKind::Junction && categories.IsLinear(line) ? LineKind::Linear : kind;
}

}  // namespace tallowby
