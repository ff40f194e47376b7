#pragma once
// The read evidence of one sample as a table: per circle site of a sequence search, one line with
// its circRNA id, place, genes, read counts and junction (ReadEvidence.h says how reads are
// counted). The circRNA id, genes and exon boundaries are made as the circRNA table makes them, so
// the two tables join on circ_id. Lines are sorted as that table sorts: chromosome in byte order,
// then start, then end.
//
//   circ_id     CHROM:START1-END:STRAND (the 1-based start)
//   chrom, start, end    start 0-based, end the 1-based last base
//   strand      + for an AG/GT motif, - for AC/CT; else that of the transcripts with an exon
//               boundary at its start or end, when they agree; else .
//   gene        the genes of the isoform circles at the site, comma-separated; . for none
//   bsj, fsj, ambiguous  read counts
//   ratio       2*bsj / (2*bsj + fsj) with 4 decimals; NA when both are 0
//   boundaries  both, start, end or none: which ends lie on annotated exon boundaries
//   motif       the two bases before the start and the two after the end (AG/GT); . when unknown
//   shift       the junction shift of most of its bsj reads; NA without bsj reads
//
// Use: if (WriteSampleTable(session.sequenceResults, {annotationPath, type}, "S1.tsv")) ...

#include "align/ReadEvidence.h"
#include "align/SequenceResults.h"
#include "genome/AnnotationType.h"

#include <optional>
#include <string>

namespace tallowby {

extern const char* const kSampleTableHeader;  // "circ_id\tchrom\t...\tshift\n"

// The annotation the search was made with: it names the genes and exon boundaries.
struct SampleAnnotation {
    std::string path;
    AnnotationType type = AnnotationType::Gff3;
};

// The whole table; nothing after an annotation read error (reported).
[[nodiscard]] std::optional<std::string> SampleTableText(const SequenceResults& results,
                                                         const SampleAnnotation& annotation);

// Writes the table to path, whole or not at all. False after the message: an annotation read
// error, or "Failed to write PATH." (an earlier file of that name stays as it was).
[[nodiscard]] bool WriteSampleTable(const SequenceResults& results, const SampleAnnotation& annotation,
                                    const std::string& path);

}  // namespace tallowby
