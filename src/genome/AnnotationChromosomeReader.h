#pragma once
// The lines of one chromosome of an annotation file, in file order, turned into the gene model of
// that chromosome: each format's line reader, then its building steps. A load of one chromosome
// and a pass over every chromosome of a file build their models alike through it.
//
// Use: AnnotationModel model; SkippedLines skipped;
//      AnnotationChromosomeReader reader(AnnotationType::Gtf, model, skipped);
//      for each line of "chr1": reader.AddLine(line, lineNumber);
//      reader.Finish("chr1");   // model now holds chr1

#include "genome/AnnotationModel.h"
#include "genome/AnnotationReaders.h"
#include "genome/AnnotationType.h"
#include "genome/ReadProblems.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tallowby {

// Whether a model gets its exon boundary indexes (exonStartIndex, exonEndIndex). A batch that reads
// only genes, transcripts and parts goes without: they are the larger part of building a model.
enum class ExonIndexes { Build, Skip };

// The column that names a line's chromosome: 0 in GFF3 and GTF, 2 in refFlat.
[[nodiscard]] int ChromosomeColumn(AnnotationType type);

class AnnotationChromosomeReader {
public:
    // Reads into model, which should be empty; malformed lines are added to skipped. Both must
    // outlive the reader.
    AnnotationChromosomeReader(AnnotationType type, AnnotationModel& model, SkippedLines& skipped,
                               ExonIndexes indexes = ExonIndexes::Build);
    AnnotationChromosomeReader(const AnnotationChromosomeReader&) = delete;
    AnnotationChromosomeReader& operator=(const AnnotationChromosomeReader&) = delete;

    // One line of the chromosome, without its line end; its number in the file.
    void AddLine(std::string_view line, uint64_t lineNumber);
    // After the last line: the building steps that finish the model of chrom.
    void Finish(const std::string& chrom);

private:
    AnnotationType type_;
    ExonIndexes indexes_;
    AnnotationModel& model_;
    SkippedLines& skipped_;
    AnnotationLine fields_;
    GtfChromosome gtf_;
    // GFF3 parents are resolved against the whole chromosome, so its lines are kept until all are seen.
    std::string gff3Text_;
    std::vector<uint64_t> gff3LineNumbers_;
};

}  // namespace tallowby
