/*
 * Splits the query bases shared by consecutive chain pieces by moving only the adjusted
 * coordinates, after resetting them to the raw ones. Each pair is split from its raw coordinates,
 * so the order in which pairs are handled does not change the result.
 */
#include "align/OverlapAdjust.h"

namespace tallowby {

namespace {

void ResetAdjusted(HitChain& hits) {
    for (BlastHit& hit : hits) {
        hit.adjQStart = hit.qstart;
        hit.adjQEnd = hit.qend;
        hit.adjSStart = hit.sstart;
        hit.adjSEnd = hit.send;
    }
}

}  // namespace

ExonBoundaries::ExonBoundaries(const AnnotationModel& model, const std::string& chrom)
    : model_(model.genesByChrom.count(chrom) ? &model : nullptr) {}

bool ExonBoundaries::Contains(int position) const {
    return model_ && (model_->exonStartIndex.count(position) || model_->exonEndIndex.count(position));
}

void SplitOverlap(BlastHit& e, BlastHit& f, const ExonBoundaries& boundaries) {
    // This is one less than the number of shared bases: query 98 to 100 gives overlap 2, which is
    // three bases.
    int overlap = e.qend - f.qstart;
    if (overlap < 0) return;
    // j bases come off E and overlap − j + 1 come off F, so every shared base is dropped once.
    // Smaller j is tried first. Example: with overlap 2, j = 1 ends E at query 99 and starts F at
    // 100.
    for (int j = 0; j <= overlap + 1; ++j) {
        // The genomic positions of the same query base in E (its last kept base) and in F.
        if (boundaries.Contains(e.send - j) && boundaries.Contains(f.sstart + overlap - j)) {
            e.adjQEnd -= j;
            e.adjSEnd -= j;
            f.adjQStart += overlap - j + 1;
            f.adjSStart += overlap - j + 1;
            return;
        }
    }
    size_t n = static_cast<size_t>(overlap) + 1;
    // When F's first n aligned columns show any difference, all shared bases go to E; otherwise E
    // gives them up.
    if (f.qseq.substr(0, n) != f.sseq.substr(0, n)) {
        f.adjQStart += static_cast<int>(n);
        f.adjSStart += static_cast<int>(n);
    } else {
        e.adjQEnd -= static_cast<int>(n);
        e.adjSEnd -= static_cast<int>(n);
    }
}

void AdjustChainOverlaps(HitChain& chain, const AnnotationModel& model, bool blastOverlapAdjust) {
    ResetAdjusted(chain);
    if (blastOverlapAdjust || chain.empty()) return;
    const ExonBoundaries boundaries(model, chain[0].sseqid);
    for (size_t k = 0; k + 1 < chain.size(); ++k) SplitOverlap(chain[k], chain[k + 1], boundaries);
}

void AdjustCircleOverlaps(CircleChain& circle, const AnnotationModel& model, bool blastOverlapAdjust) {
    ResetAdjusted(circle.headHits);
    ResetAdjusted(circle.tailHits);
    if (!blastOverlapAdjust || circle.headHits.empty()) return;
    const ExonBoundaries boundaries(model, circle.headHits[0].sseqid);
    HitChain& head = circle.headHits;
    HitChain& tail = circle.tailHits;
    for (size_t k = 0; k + 1 < head.size(); ++k) SplitOverlap(head[k], head[k + 1], boundaries);
    // The tail runs backward along the query: its later piece comes first.
    for (size_t k = 0; k + 1 < tail.size(); ++k) SplitOverlap(tail[k + 1], tail[k], boundaries);
}

}  // namespace tallowby
