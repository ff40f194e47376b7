#pragma once
// Placing each circle's back-splice junction: the junction may slide within the query bases its two
// junction pieces share; it is moved onto a canonical splice motif (AG/GT, AC/CT) or onto annotated
// exon boundaries when the move keeps it inside both pieces. The resulting genomic span is the
// circle's site (SiteKey: 0-based start, 1-based end).
//
// Use: if (!PlaceCircleJunctions(results, inputs, model, reference, lengths)) ... a loader has shown its message ...

#include "align/SequenceResults.h"
#include "genome/AnnotationModel.h"
#include "genome/AnnotationType.h"
#include "genome/ChromosomeLengthIndex.h"
#include "genome/DatabaseFormat.h"
#include "genome/ReferenceHandle.h"
#include "site/SpliceShift.h"

#include <set>
#include <string>

namespace tallowby {

// What the junction search reads besides the hits: the reference, the annotation, the overlap
// switch (set: circles' overlaps are split, clear: linear chains'), and how far apart a read's
// pieces may lie on the genome to be chained (with what raises it, as the user's side names it).
struct SequenceSiteInputs {
    DatabaseChoice database;
    std::string annotationPath;
    AnnotationType annotationType = AnnotationType::Gff3;
    bool blastOverlapAdjust = true;
    int reach = 20000;
    std::string reachHint = "--max-span raises the reach.";
};

// The shift applied to a circle's junction given the splice analysis of its span: the motif shift,
// else the common exon boundary shift, provided each keeps the junction inside both junction
// pieces; one that would not blocks both (0).
[[nodiscard]] int JunctionShift(const CircleChain& circle, const SpliceShiftResult& analysis);

// Splits every circle's overlaps, places its junction, and files it in circleSites and
// junctionShifts. Each chromosome's annotation is loaded into `model` (the pipeline's own, never one
// a viewer draws from), its reference into `reference` (the search's own handle; the lengths read go
// to `lengths`). A circle on a chromosome that is not among `annotated` (the annotation has no line
// of it: an unplaced contig, chrM, a decoy) is placed on the splice motif alone. With one FASTA file
// and circles on two chromosomes or more, the junction windows are read in one pass over the file;
// otherwise each chromosome is loaded whole. False when a chromosome's annotation or reference could
// not be loaded (the loader has said why); circles of the chromosomes before it keep their sites.
[[nodiscard]] bool PlaceCircleJunctions(SequenceResults& results, const SequenceSiteInputs& inputs,
                                        const std::set<std::string>& annotated, AnnotationModel& model,
                                        ReferenceHandle& reference, ChromosomeLengthIndex& lengths);

}  // namespace tallowby
