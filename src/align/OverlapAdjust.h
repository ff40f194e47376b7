#pragma once
// Splitting the query bases that two consecutive pieces of a chain both claim (BLAST extends both
// alignments into them), so that the adjusted pieces follow each other without overlap. A split on
// annotated exon boundaries is preferred; otherwise the overlap goes to the piece whose alignment
// does not start with a difference inside it.
//
// The adjusted coordinates (adjQStart ... adjSEnd) always start as the raw ones; the switch
// blastOverlapAdjust then decides which kind is split: linear chains when it is clear, circles when
// it is set.

#include "align/BlastHit.h"
#include "genome/AnnotationModel.h"

namespace tallowby {

// Exon boundaries of the model's chromosome; none when the model holds another chromosome or none.
class ExonBoundaries {
public:
    ExonBoundaries(const AnnotationModel& model, const std::string& chrom);
    [[nodiscard]] bool Contains(int position) const;

private:
    const AnnotationModel* model_;
};

// Splits the overlap of E (earlier on the query) and F (later): their adjusted ends and starts.
void SplitOverlap(BlastHit& earlier, BlastHit& later, const ExonBoundaries& boundaries);

// A linear chain's pieces (in query order), split when blastOverlapAdjust is clear.
void AdjustChainOverlaps(HitChain& chain, const AnnotationModel& model, bool blastOverlapAdjust);

// A circle's head pieces and tail pieces, each list on its own, split when blastOverlapAdjust is set.
void AdjustCircleOverlaps(CircleChain& circle, const AnnotationModel& model, bool blastOverlapAdjust);

}  // namespace tallowby
