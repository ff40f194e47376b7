// CIRCexplorer's circularRNA_known.txt (and its first release's layout): BED12 of the circle's
// isoform, then the reads in column 13 and the gene's names; one line per isoform of a junction.

#include "tools/JunctionLines.h"

namespace tallowby {

LineKind ReadCircExplorerLine(std::string_view line, PredictedJunction& junction) {
    if (line.starts_with('#')) return LineKind::Comment;
    std::optional<std::string_view> chrom = PredictionField(line, 0), start = PredictionField(line, 1),
                                    end = PredictionField(line, 2), strand = PredictionField(line, 5),
                                    reads = PredictionField(line, 12);
    if (!reads || !ReadJunctionPlace(*chrom, *start, *end, 0, junction)) return LineKind::Malformed;
    std::optional<double> count = ReadCount(*reads);
    std::optional<char> side = StrandOf(*strand);
    if (!count || !side) return LineKind::Malformed;
    junction.reads = *count;
    junction.strand = *side;
    return LineKind::Junction;
}

}  // namespace tallowby
