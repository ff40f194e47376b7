#pragma once
// Loading one chromosome of an annotation file (GFF3, GTF or refFlat; gzip-compressed files too)
// into a gene model (AnnotationModel.h), and the check that a file's name fits its type.
//
// Use: if (CheckAnnotationFileType(type, AnnotationFileExtension(path)) &&
//          LoadAnnotation(model, path, type, chrom, ChromosomePurpose::Site)) { ... read model ... }

#include "genome/AnnotationChromosomeReader.h"
#include "genome/AnnotationModel.h"
#include "genome/AnnotationType.h"
#include "genome/ChromosomeSearch.h"
#include "genome/ReadProblems.h"

#include <string>
#include <string_view>

namespace tallowby {

// The extension of the file name with its dot, as the type check wants it: for a compressed file
// (name ending in ".gz") the extension before ".gz" ("x.gtf.gz" gives ".gtf").
[[nodiscard]] std::string AnnotationFileExtension(const std::string& path);

// Gff3 wants ".gff3", Gtf ".gtf", RefFlat ".txt" (exact, case kept); otherwise an error naming the
// expected and the given extension.
[[nodiscard]] bool CheckAnnotationFileType(AnnotationType type, const std::string& extension);

// Reads the chromosome's lines into model, replacing what it held, and shows no message but a read
// error: Found (the model holds the chromosome, its malformed lines added to skipped), Missing, or
// ReadFailed (reported); the model is left empty unless Found. For callers that read many
// chromosomes and tell the user once about them all.
[[nodiscard]] ChromosomeSearchResult ReadAnnotationChromosome(AnnotationModel& model, const std::string& path,
                                                              AnnotationType type, const std::string& chrom,
                                                              SkippedLines& skipped,
                                                              ExonIndexes indexes = ExonIndexes::Build);

// Loads the chromosome's lines into model, replacing what it held; nothing is read when model
// already holds this file's chromosome. purpose (Site or Sequence) selects the message shown when
// the file lacks the chromosome; a file that cannot be read, or fails part-way, gives its read
// error instead. After any failure the model is left empty. Lines skipped as malformed are counted
// on the status line, once.
[[nodiscard]] bool LoadAnnotation(AnnotationModel& model, const std::string& path, AnnotationType type,
                                  const std::string& chrom, ChromosomePurpose purpose);

// The same over an annotation text held in memory (plain text only), named `name` in messages.
[[nodiscard]] bool LoadAnnotationText(AnnotationModel& model, std::string_view text, const std::string& name,
                                      AnnotationType type, const std::string& chrom, ChromosomePurpose purpose);

}  // namespace tallowby
