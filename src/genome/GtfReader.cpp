// GTF lines: exon and CDS lines build the transcripts, stop codons are kept aside to join the CDS;
// the building steps derive UTRs, spans and genes.

#include "genome/AnnotationColumns.h"
#include "genome/AnnotationReaders.h"
#include "genome/AttributeValue.h"

namespace tallowby {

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
    AttributeValueInto(columns[8], "gene_id", AttributeDialect::Gtf, fields.scratchA);
    AttributeValueInto(columns[8], "transcript_id", AttributeDialect::Gtf, fields.scratchB);
    int geneId = model.RegisterName(fields.scratchA, strand);
    fields.parentId = model.RegisterName(fields.scratchB, strand);
    model.geneOfTranscript.try_emplace(fields.parentId, geneId);
    const StructurePart part{*start - 1, *end, fields.type, strand};
    if (stopCodon)
        chromosome.StopCodons()[fields.parentId].push_back(part);
    else
        model.partsByTranscript[fields.parentId].push_back(part);
    return true;
}

}  // namespace tallowby
