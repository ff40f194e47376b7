#pragma once
// The genes of one chromosome made ready for many searches: beside the genes (sorted by start) it
// keeps the largest end of every prefix of them, so a search walks back from the last gene that
// starts before the site only as far as a gene could still reach it. It finds what
// OverlappingGenes (GeneSearch.h) finds, in the same order, without copying and sorting the
// candidates at every search: a batch of many sites on one chromosome looks them up here.
//
// Coordinates are the gene model's: a gene covers [start, end); a site [start, end) overlaps a gene
// when start < gene end and gene start < end.
//
// Use: GeneIndex index(GenesOf(model, "chr1"));   (the genes must outlive the index)
//      std::vector<FeatureSpan> genes = index.Overlapping(start, end);

#include "genome/AnnotationModel.h"

#include <vector>

namespace tallowby {

class GeneIndex {
public:
    explicit GeneIndex(const std::vector<FeatureSpan>& genes);

    // The genes overlapping [start, end), from the one ending last downward (among equal ends, the
    // one listed later first).
    [[nodiscard]] std::vector<FeatureSpan> Overlapping(int start, int end) const;

private:
    const std::vector<FeatureSpan>& genes_;
    std::vector<int> reach_;  // reach_[i]: the largest end of genes 0..i
};

}  // namespace tallowby
