// The genes that overlap a site, found without scanning the chromosome: a bisection on gene starts
// bounds the candidates, and sorting only those by end finds long genes that begin far before it.

#include "site/GeneSearch.h"

#include <algorithm>

namespace tallowby {

const std::vector<FeatureSpan>& GenesOf(const AnnotationModel& model, const std::string& chrom) {
    // A static empty list lets callers hold the reference for any chromosome, held or not.
    static const std::vector<FeatureSpan> kNone;
    auto found = model.genesByChrom.find(chrom);
    return found == model.genesByChrom.end() ? kNone : found->second;
}

std::vector<StructurePart> PartsInWalkOrder(const AnnotationModel& model, AnnotationType type,
                                            const FeatureSpan& transcript) {
    auto found = model.partsByTranscript.find(transcript.id);
    std::vector<StructurePart> walk =
        found == model.partsByTranscript.end() ? std::vector<StructurePart>{} : found->second;
    // The parts are copied first, so reversing a minus-strand GFF3 transcript leaves the model
    // untouched.
    if (type == AnnotationType::Gff3 && !transcript.strand) std::reverse(walk.begin(), walk.end());
    return walk;
}

int LastGeneStartingBefore(const std::vector<FeatureSpan>& genes, int end) {
    // partition_point needs the genes sorted by start. It returns the first gene starting at or
    // after end, and the index before it is the answer: 0 genes before gives -1.
    auto after =
        std::partition_point(genes.begin(), genes.end(), [end](const FeatureSpan& g) { return g.start < end; });
    return static_cast<int>(after - genes.begin()) - 1;
}

std::vector<FeatureSpan> CandidatesByEnd(const std::vector<FeatureSpan>& genes, int last) {
    // The copy keeps only genes 0..last. The stable sort leaves genes with equal ends in start
    // order.
    std::vector<FeatureSpan> candidates(genes.begin(), genes.begin() + (last + 1));
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const FeatureSpan& a, const FeatureSpan& b) { return a.end < b.end; });
    return candidates;
}

std::vector<FeatureSpan> OverlappingGenes(const std::vector<FeatureSpan>& genes, int start, int end) {
    std::vector<FeatureSpan> overlapping;
    int last = LastGeneStartingBefore(genes, end);
    if (last < 0) return overlapping;
    std::vector<FeatureSpan> candidates = CandidatesByEnd(genes, last);
    // Walking from the largest end down, the first gene ending at or before start ends the walk,
    // because every later one ends no later. For example, with ends 20, 40, 100 and start 50, only
    // the gene ending at 100 is kept.
    for (auto gene = candidates.rbegin(); gene != candidates.rend() && start < gene->end; ++gene)
        overlapping.push_back(*gene);
    return overlapping;
}

}  // namespace tallowby
