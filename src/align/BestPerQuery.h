#pragma once
// Keeping one result per query at each site: where a query reached a site on several circles or
// chains, the one covering the whole query wins, then the one with the higher mean bit score (both
// compared as whole numbers); ties keep both.

#include "align/SequenceResults.h"

namespace tallowby {

// The mean bit score of the pieces; 0 for none.
[[nodiscard]] float MeanBitscore(const HitChain& hits);

// 1 when the later is better, -1 when the earlier is, 0 for a tie.
[[nodiscard]] int CompareCircles(const SequenceResults& results, const CircleChain& earlier, const CircleChain& later);
[[nodiscard]] int CompareChains(const SequenceResults& results, const HitChain& earlier, const HitChain& later);

// Prunes the circle lists of circleSites and the chain lists of linearSites.
void KeepBestPerQuery(SequenceResults& results);

}  // namespace tallowby
