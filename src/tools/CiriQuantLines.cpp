// CIRIquant's GTF: "##" lines about the sample, then one "circRNA" line per junction with 1-based
// coordinates and the back-splice reads in the bsj attribute ("bsj 12.000;").

#include "genome/AttributeValue.h"
#include "tools/JunctionLines.h"

namespace tallowby {

LineKind ReadCiriQuantLine(std::string_view line, PredictedJunction& junction) {
    if (line.starts_with('#')) return LineKind::Comment;
    std::optional<std::string_view> chrom = PredictionField(line, 0), type = PredictionField(line, 2),
                                    start = PredictionField(line, 3), end = PredictionField(line, 4),
                                    strand = PredictionField(line, 6), attributes = PredictionField(line, 8);
    if (!attributes || *type != "circRNA" || !ReadJunctionPlace(*chrom, *start, *end, 1, junction))
        return LineKind::Malformed;
    std::optional<char> side = StrandOf(*strand);
    if (!side) return LineKind::Malformed;
    junction.strand = *side;
    const std::string bsj = AttributeValue(*attributes, "bsj", AttributeDialect::Gtf);
    if (!bsj.empty()) {
        std::optional<double> count = ReadCount(bsj);
        if (!count) return LineKind::Malformed;
        junction.reads = *count;
    }
    return LineKind::Junction;
}

}  // namespace tallowby
