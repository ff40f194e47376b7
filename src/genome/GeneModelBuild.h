#pragma once
// The building steps that turn the lines read from an annotation file into the finished gene model
// (spans, derived UTR pieces, order, exon boundary indexes). Each runs once after the chromosome's
// lines have been read, on the model they were read into.

#include "genome/AnnotationModel.h"

#include <map>
#include <string>
#include <vector>

namespace tallowby {

// GFF3: exon-only transcripts get their exons as UTR pieces; transcripts with CDS but no UTR lines
// get UTR pieces derived from exons and CDS; then every transcript's pieces are put in transcript
// order (ascending start on "+", descending on "-").
void FinishGff3Transcripts(AnnotationModel& model, std::map<int, std::vector<StructurePart>>& exonsByTranscript);
// GFF3: the exon boundary indexes, in transcript direction, from the ordered pieces.
void BuildGff3Model(AnnotationModel& model);

// GTF: exon numbers per transcript from 1 (file order on "+", reverse file order on "-").
void BuildGtfExonIndex(AnnotationModel& model);
// GTF: each stop codon piece joins the CDS piece of its transcript that it touches or overlaps, or
// becomes a CDS piece of its own (a stop codon split by an intron, or one past the last CDS exon).
void JoinGtfStopCodons(AnnotationModel& model, const std::map<int, std::vector<StructurePart>>& stopCodons);
// GTF: CDS and UTR pieces from exon and CDS lines, transcript spans, gene spans.
void BuildGtfModel(AnnotationModel& model, const std::string& chrom);

// refFlat: transcript spans and gene spans.
void BuildRefFlatModel(AnnotationModel& model, const std::string& chrom);

// CDS pieces and the UTR pieces around them from a transcript's exon and CDS parts (file order),
// sorted by start. Exons no CDS covers become UTR pieces whole.
[[nodiscard]] std::vector<StructurePart> DeriveCdsAndUtrParts(const std::vector<StructurePart>& parts);

// Each gene of transcriptsByGene spans its transcripts (strand of its first one); genesByChrom
// then lists them by start.
void BuildGeneSpans(AnnotationModel& model, const std::string& chrom);
// genesByChrom in start order (stable), whatever the file's order.
void SortGenesByStart(AnnotationModel& model);

}  // namespace tallowby
