// circles.bed: BED12 of each circle, its blocks the circle's exonic pieces (and the intronic or
// intergenic ones it keeps at its ends), as bedtools and genome browsers read them.

#include "base/Text.h"
#include "tools/CircleTableLines.h"

#include <algorithm>
#include <cmath>

namespace tallowby {

namespace {

int Score(const PredictedJunction& junction) {
    if (!junction.HasReads()) return 0;
    return static_cast<int>(std::lround(std::min(junction.reads, 1000.0)));
}

}  // namespace

std::string CircleBedLines(const JunctionCircles& circles) {
    const PredictedJunction& junction = circles.junction;
    std::string lines;
    for (const JunctionEntry& entry : circles.entries) {
        if (!HasCircleLines(circles, entry)) continue;
        AppendPieces(lines, junction.chrom, '\t', junction.start, '\t', junction.end, '\t', CircleName(circles, entry),
                     '\t', Score(junction), '\t', circles.strand, '\t', junction.start, '\t', junction.start, "\t0\t",
                     entry.blocks.size(), '\t');
        for (const CircleBlock& block : entry.blocks) AppendPieces(lines, block.length, ',');
        lines += '\t';
        for (const CircleBlock& block : entry.blocks) AppendPieces(lines, block.offset, ',');
        lines += '\n';
    }
    return lines;
}

}  // namespace tallowby
