// circles.tsv: one line per junction, with its circles' counts and lengths.

#include "base/Text.h"
#include "tools/CircleTableLines.h"

#include <cmath>

namespace tallowby {

// The fifteen column names, tab-separated and ending in a newline, in the same order as the fields
// CircleTableLine writes. ReadCircleTable finds columns by these names, so renaming one (circ_id,
// chrom, start, end, circles, reads) breaks reading the table back.
const char* const kCircleTableHeader =
    "circ_id\tchrom\tstart\tend\tstrand\tgenes\ttype\tisoforms\tcircles\tlengths\tspliced\tmotif\tboundaries\treads\t"
    "tool\n";

namespace {

// The entries' values joined by commas, "." for none.
template <typename Value>
void AppendListed(std::string& line, const std::vector<JunctionEntry>& entries, Value value) {
    // No entries gives a single "." so the column is never blank and every line keeps the same
    // number of tabs; the first value gets no comma because i is 0.
    if (entries.empty()) line += '.';
    for (size_t i = 0; i < entries.size(); ++i) {
        if (i) line += ',';
        AppendPieces(line, value(entries[i]));
    }
}

}  // namespace

std::string ReadsText(const PredictedJunction& junction) {
    if (!junction.HasReads()) return ".";
    // Whole numbers below 1e15 are printed through long long without a fraction, e.g. 12.0 gives
    // "12". The bound keeps the cast in range. Fractions and larger values go through "%g", e.g.
    // 2.5 gives "2.5".
    if (junction.reads == std::floor(junction.reads) && junction.reads < 1e15) {
        std::string text;
        AppendPieces(text, static_cast<long long>(junction.reads));
        return text;
    }
    return Format("%g", junction.reads);
}

std::string CircleTableLine(const JunctionCircles& circles, PredictTool tool) {
    const PredictedJunction& junction = circles.junction;
    std::string line = CircRnaId(circles);
    AppendPieces(line, '\t', junction.chrom, '\t', junction.start, '\t', junction.end, '\t', circles.strand, '\t');
    // Genes are joined by commas, with "." when there are none, like the list columns.
    if (circles.genes.empty()) line += '.';
    for (size_t i = 0; i < circles.genes.size(); ++i) AppendPieces(line, i ? "," : "", circles.genes[i]);
    AppendPieces(line, '\t', JunctionTypeName(circles.type), '\t', circles.isoforms, '\t', circles.entries.size(),
                 '\t');
    AppendListed(line, circles.entries, [](const JunctionEntry& entry) { return entry.length; });
    line += '\t';
    AppendListed(line, circles.entries, [](const JunctionEntry& entry) { return entry.spliced; });
    AppendPieces(line, '\t', circles.motif.empty() ? "." : circles.motif, '\t', BoundaryMatchName(circles.boundaries),
                 '\t', ReadsText(junction), '\t', PredictToolName(tool), '\n');
    return line;
}

std::string CircleName(const JunctionCircles& circles, const JunctionEntry& entry) {
    // The BED name and FASTA header of one circle: the junction's id, "|", then the entry's first
    // isoform.
    return CircRnaId(circles) + "|" + entry.firstIsoform;
}

}  // namespace tallowby
