// CIRI2's table: a header line, then one circRNA a line with its ID first and a 1-based start.

#include "tools/JunctionLines.h"

namespace tallowby {

LineKind ReadCiriLine(std::string_view line, PredictedJunction& junction) {
    if (line.starts_with("circRNA_ID\t")) return LineKind::Header;
    if (line.starts_with('#')) return LineKind::Comment;
    std::optional<std::string_view> chrom = PredictionField(line, 1), start = PredictionField(line, 2),
                                    end = PredictionField(line, 3), reads = PredictionField(line, 4),
                                    strand = PredictionField(line, 10);
    if (!strand || !ReadJunctionPlace(*chrom, *start, *end, 1, junction)) return LineKind::Malformed;
    std::optional<double> count = ReadCount(*reads);
    std::optional<char> side = StrandOf(*strand);
    if (!count || !side) return LineKind::Malformed;
    junction.reads = *count;
    junction.strand = *side;
    return LineKind::Junction;
}

}  // namespace tallowby
