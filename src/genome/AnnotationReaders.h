#pragma once
// What one line of each annotation format adds to the gene model it is given (see
// AnnotationModel.h for the coordinates: starts are stored 0-based, ends as written). Lines with too
// few columns are read as far as they go, but a line whose coordinates are impossible (not a whole
// decimal number in range, or a start beyond its end) adds nothing: its reader returns false and
// the load counts it as skipped.
//
// Use: AnnotationModel model; GtfChromosome gtf; AnnotationLine fields;
//      for each line: if (!ReadGtfLine(line, model, gtf, fields)) skipped.Add(lineNumber);
//      gtf.FilePieces(model); BuildGtfExonIndex(model); JoinGtfStopCodons(model, gtf.StopCodons());
//      BuildGtfModel(model, chrom);

#include "genome/AnnotationModel.h"

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace tallowby {

// The per-line fields every reader clears first, and scratch text reused from line to line.
struct AnnotationLine {
    std::string chromosome;
    short type = 0;
    int ownId = 0;
    int parentId = 0;  // the first parent, when a GFF3 line names several
    std::string scratchA, scratchB;
    std::vector<int> exonStarts, exonEnds;  // refFlat's exon lists
    bool indexBoundaries = true;            // refFlat: fill the model's exon boundary indexes
};

// GFF3 lines are read in two steps: the chromosome's lines are gone through once to learn which
// IDs are gene-level and to register gene and transcript IDs in line order, so that a Parent is
// resolved against the whole chromosome whatever the line order; then each line is read.
class Gff3Chromosome {
public:
    // Every line of the chromosome, in file order, before any ReadGff3Line.
    void LearnIds(const std::vector<std::string_view>& lines, AnnotationModel& model);
    bool IsTranscriptId(int id) const { return transcriptIds_.count(id) != 0; }
    // Transcript-level: an mRNA, or any feature with an ID one of whose Parents is a gene-level
    // feature of the chromosome (exon, CDS, UTR and codon pieces aside).
    bool IsTranscriptLine(std::string_view type, std::string_view id, std::string_view parents) const;

    // Exon lines of transcripts, kept aside for transcripts without CDS or UTR lines.
    std::map<int, std::vector<StructurePart>>& ExonsByTranscript() { return exons_; }

private:
    std::set<std::string, std::less<>> geneIds_;
    std::set<int> transcriptIds_;
    std::map<int, std::vector<StructurePart>> exons_;
};

// GTF keeps the stop codon out of the CDS lines; its lines are kept aside until the build joins them
// to their transcript's CDS, as GFF3 and refFlat have it.
// A transcript's lines follow each other, so the names of the line before are kept with their ids:
// a line of the same gene and transcript is filed without looking its names up again.
class GtfChromosome {
public:
    std::map<int, std::vector<StructurePart>>& StopCodons() { return stopCodons_; }

    struct LastTranscript {
        std::string gene, transcript;  // the attribute values of the line before
        int transcriptId = -1;         // -1: no line filed yet
        int geneId = -1;
        // The pieces of the transcript's lines since it was last filed. They join its parts when
        // another transcript's line comes (FilePieces): a transcript's parts then take one block of
        // the size they need, where pushing them one by one would grow it four or five times.
        std::vector<StructurePart> pieces;
        // The start of the line before's attribute column up to the end of both values' segments
        // (their ";" included): a line whose attributes start with it names the same gene and
        // transcript. Empty when the values were not both written plainly before their ends.
        std::string attributePrefix;
    };
    LastTranscript& Last() { return last_; }
    // Adds the pieces read since to the last transcript's parts: before another transcript is filed,
    // and after the chromosome's last line.
    void FilePieces(AnnotationModel& model) {
        if (!last_.pieces.empty()) {
            std::vector<StructurePart>& parts = model.partsByTranscript[last_.transcriptId];
            parts.insert(parts.end(), last_.pieces.begin(), last_.pieces.end());
        }
        last_.pieces.clear();
    }

private:
    std::map<int, std::vector<StructurePart>> stopCodons_;
    LastTranscript last_;
};

// Gene-level GFF3 types: "gene", Ensembl's "ncRNA_gene" and "pseudogene", and the older Ensembl
// names ending in "_gene" ("lincRNA_gene", "miRNA_gene" ...).
[[nodiscard]] bool IsGff3GeneType(std::string_view type);

// Each returns false for a line it skipped as malformed.
[[nodiscard]] bool ReadGff3Line(std::string_view line, AnnotationModel& model, Gff3Chromosome& chromosome,
                                AnnotationLine& fields);
[[nodiscard]] bool ReadGtfLine(std::string_view line, AnnotationModel& model, GtfChromosome& chromosome,
                               AnnotationLine& fields);
[[nodiscard]] bool ReadRefFlatLine(std::string_view line, AnnotationModel& model, AnnotationLine& fields);

}  // namespace tallowby
