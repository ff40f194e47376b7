// circles.gtf: each circle as a transcript of its blocks, named and grouped so that genome browsers
// show the circles of a junction side by side.

#include "base/Text.h"
#include "tools/CircleTableLines.h"

namespace tallowby {

namespace {

// GTF values are quoted: a quote or a backslash inside one would end it early.
std::string Quoted(const std::string& value) {
    std::string quoted = "\"";
    for (char c : value) {
        if (c == '"' || c == '\\') quoted += '\\';
        quoted += c;
    }
    return quoted + "\"";
}

}  // namespace

std::string CircleGtfLines(const JunctionCircles& circles) {
    const PredictedJunction& junction = circles.junction;
    const std::string circId = CircleId(circles);
    std::string lines;
    for (const JunctionEntry& entry : circles.entries) {
        if (!HasCircleLines(circles, entry)) continue;
        const std::string attributes =
            Format("gene_id %s; transcript_id %s; gene_name %s; circ_id %s; isoforms %s;", Quoted(entry.geneId).c_str(),
                   Quoted(CircleName(circles, entry)).c_str(), Quoted(entry.geneName).c_str(), Quoted(circId).c_str(),
                   Quoted(entry.name).c_str());
        lines += Format("%s\ttallowby\ttranscript\t%d\t%d\t.\t%c\t.\t%s\n", junction.chrom.c_str(), junction.start + 1,
                        junction.end, circles.strand, attributes.c_str());
        const size_t count = entry.blocks.size();
        for (size_t i = 0; i < count; ++i) {
            const CircleBlock& block = entry.blocks[i];
            // Exons are numbered in the circle's direction: from the end on the minus strand.
            const size_t number = circles.strand == '-' ? count - i : i + 1;
            lines += Format("%s\ttallowby\texon\t%d\t%d\t.\t%c\t.\t%s exon_number \"%zu\";\n", junction.chrom.c_str(),
                            junction.start + block.offset + 1, junction.start + block.offset + block.length,
                            circles.strand, attributes.c_str(), number);
        }
    }
    return lines;
}

}  // namespace tallowby
