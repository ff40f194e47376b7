// GTF lines: exon and CDS lines build the transcripts, stop codons are kept aside to join the CDS;
// the building steps derive UTRs, spans and genes.

#include "genome/AnnotationColumns.h"
#include "genome/AnnotationReaders.h"
#include "genome/AttributeValue.h"

#include <algorithm>
#include <optional>

namespace tallowby {

namespace {

// The value of key, as a view when it is written plainly, else copied into scratch. segmentEnd
// receives where its segment ends, or nothing when the value was copied.
std::string_view AttributeOf(std::string_view attributes, std::string_view key, std::string& scratch,
                             std::optional<size_t>& segmentEnd) {
    std::string_view value;
    size_t end = 0;
    if (GtfAttributeView(attributes, key, value, &end)) {
        segmentEnd = end;
        return value;
    }
    segmentEnd.reset();
    AttributeValueInto(attributes, key, AttributeDialect::Gtf, scratch);
    return scratch;
}

std::string_view AttributeOf(std::string_view attributes, std::string_view key, std::string& scratch) {
    std::optional<size_t> segmentEnd;
    return AttributeOf(attributes, key, scratch, segmentEnd);
}

// What a later line's attributes must start with to name the same gene and transcript: up to the
// later segment's end, when both values were found written plainly and their segments end before
// the text does (a value that runs to the end, or a key that is missing, could differ after it).
std::string_view SameNamesPrefix(std::string_view attributes, std::string_view gene, std::string_view transcript,
                                 std::optional<size_t> geneEnd, std::optional<size_t> transcriptEnd) {
    if (gene.empty() || transcript.empty() || !geneEnd || !transcriptEnd) return {};
    const size_t end = std::max(*geneEnd, *transcriptEnd);
    if (end >= attributes.size()) return {};
    return attributes.substr(0, end + 1);
}

// The gene's id, registered when new; a new gene's gene_name is kept as its name to show.
int RegisterGene(AnnotationModel& model, std::string_view gene, std::string_view attributes, bool strand,
                 AnnotationLine& fields) {
    const int namesBefore = model.nextNameId;
    const int geneId = model.RegisterName(gene, strand);
    if (model.nextNameId != namesBefore) {
        std::string_view name = AttributeOf(attributes, "gene_name", fields.scratchA);
        model.SetGeneName(geneId, name);
    }
    return geneId;
}

// Registers the line's gene and transcript (the gene first, as ids are handed out in order of first
// appearance) and remembers them for the lines that follow. The transcripts of a gene mostly follow
// each other, so the gene of the transcript before is not looked up again.
void FileTranscript(AnnotationModel& model, GtfChromosome& chromosome, std::string_view gene,
                    std::string_view transcript, std::string_view attributes, bool strand, AnnotationLine& fields) {
    chromosome.FilePieces(model);
    GtfChromosome::LastTranscript& last = chromosome.Last();
    if (last.geneId < 0 || gene != last.gene) {
        last.gene.assign(gene);  // before the gene_name look-up, which may reuse the text gene views
        last.geneId = RegisterGene(model, last.gene, attributes, strand, fields);
    }
    int transcriptId = model.RegisterName(transcript, strand);
    model.SetGeneOfTranscript(transcriptId, last.geneId, false);
    last.transcript.assign(transcript);
    last.transcriptId = transcriptId;
    model.partsByTranscript[transcriptId];  // listed from its first line, even without pieces
}

}  // namespace

bool ReadGtfLine(std::string_view line, AnnotationModel& model, GtfChromosome& chromosome, AnnotationLine& fields) {
    fields.chromosome.clear();
    fields.type = kTypeOther;
    fields.ownId = fields.parentId = 0;
    auto columns = SplitColumns<9>(line);
    std::optional<int> start = Coordinate(columns[3], 1), end = Coordinate(columns[4], 1);
    if (!start || !end || *start > *end) return false;
    std::string_view typeName = columns[2];
    const bool stopCodon = typeName == "stop_codon";
    if (typeName == "exon")
        fields.type = kTypeExon;
    else if (typeName == "CDS" || stopCodon)
        fields.type = kTypeCds;
    else
        return true;
    fields.chromosome.assign(columns[0]);
    bool strand = PlusStrand(columns[6]);
    GtfChromosome::LastTranscript& last = chromosome.Last();
    const std::string_view attributes = columns[8];
    // Most lines continue the transcript of the line before, and say so in the same bytes.
    const bool sameNames = !last.attributePrefix.empty() && attributes.starts_with(last.attributePrefix);
    if (!sameNames) {
        std::optional<size_t> geneEnd, transcriptEnd;
        std::string_view gene = AttributeOf(attributes, "gene_id", fields.scratchA, geneEnd);
        // The transcript's look-up uses scratchB, so a copied gene value in scratchA stays.
        std::string_view transcript = AttributeOf(attributes, "transcript_id", fields.scratchB, transcriptEnd);
        if (last.transcriptId < 0 || transcript != last.transcript || gene != last.gene)
            FileTranscript(model, chromosome, gene, transcript, attributes, strand, fields);
        last.attributePrefix.assign(SameNamesPrefix(attributes, gene, transcript, geneEnd, transcriptEnd));
    }
    fields.parentId = last.transcriptId;
    const StructurePart part{*start - 1, *end, fields.type, strand};
    if (stopCodon)
        chromosome.StopCodons()[fields.parentId].push_back(part);
    else
        last.pieces.push_back(part);
    return true;
}

}  // namespace tallowby
