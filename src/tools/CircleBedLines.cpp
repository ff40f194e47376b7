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
        std::string sizes, starts;
        for (const CircleBlock& block : entry.blocks) {
            sizes += std::to_string(block.length) + ",";
            starts += std::to_string(block.offset) + ",";
        }
        lines += Format("%s\t%d\t%d\t%s\t%d\t%c\t%d\t%d\t0\t%zu\t%s\t%s\n", junction.chrom.c_str(), junction.start,
                        junction.end, CircleName(circles, entry).c_str(), Score(junction), circles.strand,
                        junction.start, junction.start, entry.blocks.size(), sizes.c_str(), starts.c_str());
    }
    return lines;
}

}  // namespace tallowby
