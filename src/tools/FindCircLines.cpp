// find_circ's sites.bed and splice_sites.bed: BED6 (reads as the score) and its own columns, with
// the category of each junction last.

#include "tools/JunctionLines.h"

namespace tallowby {

LineKind ReadFindCircLine(std::string_view line, FindCircCategories& categories, PredictedJunction& junction) {
    if (line.starts_with('#')) return categories.LearnHeader(line) ? LineKind::Header : LineKind::Comment;
    std::optional<std::string_view> chrom = PredictionField(line, 0), start = PredictionField(line, 1),
                                    end = PredictionField(line, 2), reads = PredictionField(line, 4),
                                    strand = PredictionField(line, 5);
    if (!strand || !ReadJunctionPlace(*chrom, *start, *end, 0, junction)) return LineKind::Malformed;
    std::optional<double> count = ReadCount(*reads);
    std::optional<char> side = StrandOf(*strand);
    if (!count || !side) return LineKind::Malformed;
    if (categories.IsLinear(line)) return LineKind::Linear;
    junction.reads = *count;
    junction.strand = *side;
    return LineKind::Junction;
}

}  // namespace tallowby
