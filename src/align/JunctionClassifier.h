#pragma once
// Deciding, for every query, whether its hits on a chromosome show a back-splice junction (its first
// bases map downstream of its last bases), a linear chain along the genome, or nothing usable.
// Hits are seeded into candidates (head pieces from the query's start, tail pieces from its end),
// conflicting pieces are resolved by trying each alternative, and the outcomes are scored by how
// much of the query they cover. Circles are filed per chromosome, linear chains per genomic site.
//
// Use: ChainHits(results, blastOverlapAdjust);   once hitsByQueryChrom holds what ReadBlastHits read

#include "align/SequenceResults.h"
#include "genome/AnnotationModel.h"

namespace tallowby {

// The share of the query (1 ... its length) that the pieces cover, held as a 32-bit float.
[[nodiscard]] float QueryCoverage(const SequenceResults& results, const HitChain& chain);
[[nodiscard]] float CircleCoverage(const SequenceResults& results, const HitChain& head, const HitChain& tail);

// Duplicate tests: the same query, query span, genomic span and strand (the chromosome is not
// compared); chains the same hit for hit; circles the same in both lists.
[[nodiscard]] bool SameHit(const BlastHit& a, const BlastHit& b);
[[nodiscard]] bool SameChain(const HitChain& a, const HitChain& b);
[[nodiscard]] bool SameCircle(const CircleChain& a, const CircleChain& b);

// Every piece passes the strict hit filter (E-value below 1e-7 unless anchored and exact).
[[nodiscard]] bool AllHitsStrict(const SequenceResults& results, const HitChain& head, const HitChain& tail);
// Consecutive pieces of each list leave no query base between them.
[[nodiscard]] bool GaplessOnQuery(const HitChain& head, const HitChain& tail);

// How the resolution treats a (head, tail) state it has reached before in the same group. Skipping
// it changes no result (a revisit can only file duplicates) and bounds the work; ExploreAgain is
// there to show exactly that.
enum class RevisitRule { Skip, ExploreAgain };

// How far apart on the genome a seed and a piece joined to it may lie (exclusive), by default.
inline constexpr int kDefaultReach = 20000;

struct ChainSettings {
    bool blastOverlapAdjust = true;
    int reach = kDefaultReach;
    RevisitRule revisits = RevisitRule::Skip;
};

// What the chaining tells the user about, each counted once per read.
struct ChainTally {
    size_t cutShort = 0;     // reads resolved from their best hits only
    size_t beyondReach = 0;  // reads that a longer reach would chain differently
};

// Seeds and resolves every group of hitsByQueryChrom, in key order, filing into circles and
// linearSites. A linear chain's overlaps are split (AdjustChainOverlaps) with no position counting as
// an exon boundary: the result never depends on a gene model some earlier step left behind.
// A read whose hits on one chromosome are too many to explore every combination of is resolved
// again from its best hits by bit score, half as many each time, until the work fits: it counts as
// cut short. A read with two pieces that only the reach kept apart, which with no reach would be
// joined into a circle or chain covering more of it than anything it got, counts as beyond the reach.
ChainTally ChainHits(SequenceResults& results, const ChainSettings& settings = {});

}  // namespace tallowby
