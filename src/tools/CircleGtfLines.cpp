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
    const std::string circId = CircRnaId(circles);
    std::string lines;
    for (const JunctionEntry& entry : circles.entries) {
        if (!HasCircleLines(circles, entry)) continue;
        // The transcript line names the entry's isoforms; its exon lines carry what groups them.
        std::string attributes;
        AppendPieces(attributes, "gene_id ", Quoted(entry.geneId), "; transcript_id ",
                     Quoted(CircleName(circles, entry)), "; gene_name ", Quoted(entry.geneName), "; circ_id ",
                     Quoted(circId), ';');
        AppendPieces(lines, junction.chrom, "\ttallowby\ttranscript\t", junction.start + 1, '\t', junction.end, "\t.\t",
                     circles.strand, "\t.\t", attributes, " isoforms ", Quoted(entry.name), ";\n");
        const size_t count = entry.blocks.size();
        for (size_t i = 0; i < count; ++i) {
            const CircleBlock& block = entry.blocks[i];
            // Exons are numbered in the circle's direction: from the end on the minus strand.
            const size_t number = circles.strand == '-' ? count - i : i + 1;
            AppendPieces(lines, junction.chrom, "\ttallowby\texon\t", junction.start + block.offset + 1, '\t',
                         junction.start + block.offset + block.length, "\t.\t", circles.strand, "\t.\t", attributes,
                         " exon_number \"", number, "\";\n");
        }
    }
    return lines;
}

}  // namespace tallowby
