// CIRCexplorer's circularRNA_known.txt (and its first release's layout): BED12 of the circle's
// isoform, then the reads in column 13 and the gene's names; one line per isoform of a junction.

#include "tools/JunctionLines.h"

namespace tallowby {

LineKind ReadCircExplorerLine(std::string_view line, PredictedJunction& junction) {
    if (line.starts_with('#')) return LineKind::Comment;
    return ReadJunctionColumns(line, {.chrom = 0, .start = 1, .end = 2, .reads = 12, .strand = 5, .firstBase = 0},
                               junction);
}

}  // namespace tallowby
