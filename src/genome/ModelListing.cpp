/*
 * Builds the model's listing by appending its five blocks, in order, to one string: genes,
 * transcripts, structure parts, exon starts, exon ends. Each block walks the model's own
 * containers in their iteration order and nothing is sorted afterwards, so the listing's order is
 * the model's.
 */
#include "genome/ModelListing.h"

#include "genome/AnnotationModel.h"

namespace tallowby {

namespace {

const char* StrandText(bool strand) { return strand ? "+" : "-"; }

// Collects every line through chained << calls; ints are written in decimal with std::to_string.
class Listing {
public:
    Listing& operator<<(const std::string& text) { return Add(text); }
    Listing& operator<<(const char* text) { return Add(text); }
    Listing& operator<<(int number) { return Add(std::to_string(number)); }
    Listing& Add(std::string_view text) {
        text_ += text;
        return *this;
    }
    // Moves the text out, so call it once, when the listing is done.
    std::string Take() { return std::move(text_); }

private:
    std::string text_;
};

// Outer order is the std::map's ascending positions; two exons starting at 100 give two lines with
// 100, in list order.
void ListBoundaries(Listing& out, const AnnotationModel& model, const char* label,
                    const std::map<int, std::vector<ExonRef>>& index) {
    for (const auto& [position, exons] : index)
        for (const ExonRef& exon : exons)
            out << label << "\t" << position << "\t" << model.NameOfId(exon.transcriptId) << "\t" << exon.exonNumber
                << "\n";
}

}  // namespace

std::string ModelListing(const AnnotationModel& model) {
    Listing out;
    for (const auto& [chrom, genes] : model.genesByChrom)
        for (const FeatureSpan& gene : genes)
            out << "gene\t" << model.NameOfId(gene.id) << "\t" << gene.id << "\t" << gene.start << "\t" << gene.end
                << "\t" << StrandText(gene.strand) << "\n";
    for (const auto& [geneId, transcripts] : model.transcriptsByGene)
        for (const FeatureSpan& transcript : transcripts)
            out << "transcript\t" << model.NameOfId(transcript.id) << "\t" << transcript.id << "\t" << geneId << "\t"
                << transcript.start << "\t" << transcript.end << "\t" << StrandText(transcript.strand) << "\n";
    for (const auto& [transcriptId, parts] : model.partsByTranscript)
        for (const StructurePart& part : parts)
            out << "part\t" << model.NameOfId(transcriptId) << "\t" << part.start << "\t" << part.end << "\t"
                << model.TypeNameOf(part.type) << "\t" << StrandText(part.strand) << "\n";
    ListBoundaries(out, model, "exonStart", model.exonStartIndex);
    ListBoundaries(out, model, "exonEnd", model.exonEndIndex);
    return out.Take();
}

}  // namespace tallowby
