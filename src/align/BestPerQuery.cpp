/*
 * Prunes each site's lists in SequenceResults so that a query keeps only its best circles or
 * chains there. KeepBestPerQuery hands every list of circleSites and linearSites to PruneList,
 * with a key giving each entry's query id and a comparison from CompareCircles or CompareChains.
 * Both comparisons feed CompareScores a coverage and a MeanBitscore result, differing only in how
 * coverage and pieces are gathered.
 */
#include "align/BestPerQuery.h"

#include "align/JunctionClassifier.h"

#include <functional>
#include <map>

namespace tallowby {

namespace {

// Coverage first, then mean bit score, each cut to a whole number.
int CompareScores(float earlierCoverage, float laterCoverage, float earlierScore, float laterScore) {
    // Casting cuts toward zero, so near values can tie: coverages 0.8 and 1.0 become 0 and 1 and
    // the later wins with 1, while bit scores 45.9 and 45.2 both become 45 and tie.
    auto a = static_cast<long long>(earlierCoverage);
    auto b = static_cast<long long>(laterCoverage);
    if (a != b) return b > a ? 1 : -1;
    auto c = static_cast<long long>(earlierScore);
    auto d = static_cast<long long>(laterScore);
    if (c != d) return d > c ? 1 : -1;
    return 0;
}

HitChain AllHits(const CircleChain& circle) {
    HitChain hits = circle.headHits;
    hits.insert(hits.end(), circle.tailHits.begin(), circle.tailHits.end());
    return hits;
}

// Scans the list, comparing each entry with the first earlier one of the same query; after a removal
// the scan starts again with nothing remembered, until a scan removes nothing.
template <typename Entry>
void PruneList(std::vector<Entry>& list, const std::function<const std::string&(const Entry&)>& queryOf,
               const std::function<int(const Entry&, const Entry&)>& compare) {
    bool removed = true;
    while (removed) {
        removed = false;
        std::map<std::string, size_t> firstSeen;
        // The scan stops right after an erase because that shifts every later index and makes
        // firstSeen stale; the outer loop then rescans from the start with an empty map.
        for (size_t i = 0; i < list.size() && !removed; ++i) {
            auto [seen, isNew] = firstSeen.emplace(queryOf(list[i]), i);
            if (isNew) continue;
            // Each later entry is compared only with its query's first entry: 1 erases that first
            // entry, -1 erases the later one, and 0 keeps both.
            int better = compare(list[seen->second], list[i]);
            if (better == 0) continue;
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(better > 0 ? seen->second : i));
            removed = true;
        }
    }
}

}  // namespace

float MeanBitscore(const HitChain& hits) {
    if (hits.empty()) return 0;
    double sum = 0;
    for (const BlastHit& hit : hits) sum += hit.bitscore;
    return static_cast<float>(sum / static_cast<double>(hits.size()));
}

int CompareCircles(const SequenceResults& results, const CircleChain& earlier, const CircleChain& later) {
    return CompareScores(CircleCoverage(results, earlier.headHits, earlier.tailHits),
                         CircleCoverage(results, later.headHits, later.tailHits), MeanBitscore(AllHits(earlier)),
                         MeanBitscore(AllHits(later)));
}

int CompareChains(const SequenceResults& results, const HitChain& earlier, const HitChain& later) {
    return CompareScores(QueryCoverage(results, earlier), QueryCoverage(results, later), MeanBitscore(earlier),
                         MeanBitscore(later));
}

void KeepBestPerQuery(SequenceResults& results) {
    for (auto& [site, ids] : results.circleSites) {
        const auto& circles = results.circles;
        // headHits[0] and chain[0] are read unchecked, so every listed circle needs a head hit and
        // every chain a piece; circles.at throws on an id missing from results.circles.
        PruneList<CircleId>(
            ids, [&](const CircleId& id) -> const std::string& { return circles.at(id).headHits[0].qseqid; },
            [&](const CircleId& a, const CircleId& b) {
                return CompareCircles(results, circles.at(a), circles.at(b));
            });
    }
    for (auto& [site, chains] : results.linearSites) {
        PruneList<HitChain>(
            chains, [](const HitChain& chain) -> const std::string& { return chain[0].qseqid; },
            [&](const HitChain& a, const HitChain& b) { return CompareChains(results, a, b); });
    }
}

}  // namespace tallowby
