// BED3 to BED12 of junctions: chromosome, start and end; the strand (column 6) and the score
// (column 5, read as the junction's reads) when the line has them.

#include "tools/JunctionLines.h"

namespace tallowby {

LineKind ReadBedLine(std::string_view line, PredictedJunction& junction) {
    if (line.starts_with('#')) return LineKind::Comment;
    if (line.starts_with("track") || line.starts_with("browser")) return LineKind::Header;
    std::optional<std::string_view> chrom = PredictionField(line, 0), start = PredictionField(line, 1),
                                    end = PredictionField(line, 2), score = PredictionField(line, 4),
                                    strand = PredictionField(line, 5);
    if (!end || !ReadJunctionPlace(*chrom, *start, *end, 0, junction)) return LineKind::Malformed;
    if (score && *score != ".") {
        std::optional<double> count = ReadCount(*score);
        if (!count) return LineKind::Malformed;
        junction.reads = *count;
    }
    if (strand) {
        std::optional<char> side = StrandOf(*strand);
        if (!side) return LineKind::Malformed;
        junction.strand = *side;
    }
    return LineKind::Junction;
}

}  // namespace tallowby
