/*
 * Answers repeated overlap searches on one chromosome's genes, which are sorted by start. The
 * constructor computes, once, the largest end among each prefix of the genes. Each search then
 * walks back from the last gene starting before the site's end and stops when no earlier gene can
 * reach the site's start. It returns the same genes, in the same order, as OverlappingGenes.
 */
#include "site/GeneIndex.h"

#include "site/GeneSearch.h"

#include <algorithm>
#include <utility>

namespace tallowby {

GeneIndex::GeneIndex(const std::vector<FeatureSpan>& genes) : genes_(genes) {
    reach_.reserve(genes.size());
    // Starting at 0 means a prefix whose genes all end at or below 0 gets a reach of 0.
    int reach = 0;
    for (const FeatureSpan& gene : genes) {
        reach = std::max(reach, gene.end);
        reach_.push_back(reach);
    }
}

std::vector<FeatureSpan> GeneIndex::Overlapping(int start, int end) const {
    std::vector<std::pair<FeatureSpan, int>> found;  // gene, its index
    // Once reach_[i] is at most start, no gene 0..i ends after start, so the walk stops. For
    // example, with genes [0,100), [10,20), [30,40) and site [50,60), reach is 100 throughout and
    // only gene 0 is kept.
    for (int i = LastGeneStartingBefore(genes_, end); i >= 0 && reach_[static_cast<size_t>(i)] > start; --i) {
        const FeatureSpan& gene = genes_[static_cast<size_t>(i)];
        if (gene.end > start) found.emplace_back(gene, i);
    }
    // The order of a walk down the candidates sorted stably by end.
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
        // End descending, then index descending. This reproduces OverlappingGenes' reverse walk
        // over a stable ascending sort.
        return a.first.end != b.first.end ? a.first.end > b.first.end : a.second > b.second;
    });
    std::vector<FeatureSpan> overlapping;
    overlapping.reserve(found.size());
    for (const auto& [gene, index] : found) overlapping.push_back(gene);
    return overlapping;
}

}  // namespace tallowby
