#pragma once
// Gene search on one chromosome's genes (sorted by start), shared by the circle and viewer lookups.

#include "genome/AnnotationModel.h"
#include "genome/AnnotationType.h"

#include <string>
#include <vector>

namespace tallowby {

// The model's genes on a chromosome (none for a chromosome it does not hold).
[[nodiscard]] const std::vector<FeatureSpan>& GenesOf(const AnnotationModel& model, const std::string& chrom);

// A transcript's parts in ascending position. GFF3 keeps a minus-strand transcript's parts in
// transcript order (descending), so they are reversed.
[[nodiscard]] std::vector<StructurePart> PartsInWalkOrder(const AnnotationModel& model, AnnotationType type,
                                                          const FeatureSpan& transcript);

// Index of the last gene whose start lies before end, or -1 when there is none (genes sorted by start).
[[nodiscard]] int LastGeneStartingBefore(const std::vector<FeatureSpan>& genes, int end);

// Genes 0..last sorted stably by end, ascending.
[[nodiscard]] std::vector<FeatureSpan> CandidatesByEnd(const std::vector<FeatureSpan>& genes, int last);

// Genes overlapping [start, end), from the one ending last downward.
[[nodiscard]] std::vector<FeatureSpan> OverlappingGenes(const std::vector<FeatureSpan>& genes, int start, int end);

}  // namespace tallowby
