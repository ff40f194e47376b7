// circles.tsv: one line per junction, with its circles' counts and lengths.

#include "base/Text.h"
#include "tools/CircleTableLines.h"

#include <cmath>

namespace tallowby {

const char* const kCircleTableHeader =
    "circ_id\tchrom\tstart\tend\tstrand\tgenes\ttype\tisoforms\tcircles\tlengths\tspliced\tmotif\tboundaries\treads\t"
    "tool\n";

namespace {

// The values joined by commas, "." for none.
template <typename Value>
std::string Listed(const std::vector<JunctionEntry>& entries, Value value) {
    std::string list;
    for (const JunctionEntry& entry : entries) list += (list.empty() ? "" : ",") + value(entry);
    return list.empty() ? "." : list;
}

}  // namespace

std::string ReadsText(const PredictedJunction& junction) {
    if (!junction.HasReads()) return ".";
    if (junction.reads == std::floor(junction.reads) && junction.reads < 1e15) return Format("%.0f", junction.reads);
    return Format("%g", junction.reads);
}

std::string CircleTableLine(const JunctionCircles& circles, PredictTool tool) {
    const PredictedJunction& junction = circles.junction;
    std::string genes;
    for (const std::string& gene : circles.genes) genes += (genes.empty() ? "" : ",") + gene;
    const auto lengths = Listed(circles.entries, [](const JunctionEntry& e) { return std::to_string(e.length); });
    const auto spliced = Listed(circles.entries, [](const JunctionEntry& e) { return std::to_string(e.spliced); });
    return Format("%s\t%s\t%d\t%d\t%c\t%s\t%s\t%d\t%zu\t%s\t%s\t%s\t%s\t%s\t%s\n", CircleId(circles).c_str(),
                  junction.chrom.c_str(), junction.start, junction.end, circles.strand,
                  genes.empty() ? "." : genes.c_str(), JunctionTypeName(circles.type), circles.isoforms,
                  circles.entries.size(), lengths.c_str(), spliced.c_str(),
                  circles.motif.empty() ? "." : circles.motif.c_str(), BoundaryMatchName(circles.boundaries),
                  ReadsText(junction).c_str(), PredictToolName(tool));
}

std::string CircleName(const JunctionCircles& circles, const JunctionEntry& entry) {
    return CircleId(circles) + "|" + entry.firstIsoform;
}

}  // namespace tallowby
