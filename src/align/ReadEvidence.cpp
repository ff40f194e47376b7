#include "align/ReadEvidence.h"

#include "align/BestPerQuery.h"
#include "align/JunctionClassifier.h"

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

namespace tallowby {

namespace {

// One place a read was filed at: a circle (chain empty) or a linear chain, with its score.
struct Placement {
    float coverage = 0;
    float meanBitscore = 0;
    const SiteKey* site = nullptr;
    const HitChain* chain = nullptr;  // the linear chain; nullptr for a circle
};

bool Outscores(const Placement& a, const Placement& b) {
    if (a.coverage != b.coverage) return a.coverage > b.coverage;
    return a.meanBitscore > b.meanBitscore;
}

bool Ties(const Placement& a, const Placement& b) {
    return a.coverage == b.coverage && a.meanBitscore == b.meanBitscore;
}

HitChain AllHits(const CircleChain& circle) {
    HitChain hits = circle.headHits;
    hits.insert(hits.end(), circle.tailHits.begin(), circle.tailHits.end());
    return hits;
}

std::map<std::string, std::vector<Placement>> PlacementsByRead(const SequenceResults& results) {
    std::map<std::string, std::vector<Placement>> byRead;
    for (const auto& [site, ids] : results.circleSites)
        for (const CircleId& id : ids) {
            const CircleChain& circle = results.circles.at(id);
            byRead[circle.headHits.front().qseqid].push_back(
                {CircleCoverage(results, circle.headHits, circle.tailHits), MeanBitscore(AllHits(circle)), &site});
        }
    for (const auto& [site, chains] : results.linearSites)
        for (const HitChain& chain : chains)
            byRead[chain.front().qseqid].push_back({QueryCoverage(results, chain), MeanBitscore(chain), &site, &chain});
    return byRead;
}

// The pieces of the reads placed best on linear chains, per chromosome, to find those that run
// across a position.
class CrossingPieces {
public:
    void Add(const HitChain& chain, size_t read) {
        for (const BlastHit& hit : chain) {
            Pieces& pieces = byChrom_[hit.sseqid];
            pieces.spans.push_back({hit.adjSStart, hit.adjSEnd, read});
            pieces.longest = std::max(pieces.longest, hit.adjSEnd - hit.adjSStart);
        }
    }

    void Sort() {
        for (auto& [chrom, pieces] : byChrom_)
            std::sort(pieces.spans.begin(), pieces.spans.end(),
                      [](const Span& a, const Span& b) { return a.start < b.start; });
    }

    // The reads with a piece covering every base from first to last (1-based).
    void ReadsCovering(const std::string& chrom, int first, int last, std::set<size_t>& reads) const {
        auto found = byChrom_.find(chrom);
        if (found == byChrom_.end()) return;
        const Pieces& pieces = found->second;
        // Only pieces starting at most `longest` bases before `last` can reach it.
        auto from = std::lower_bound(pieces.spans.begin(), pieces.spans.end(), last - pieces.longest,
                                     [](const Span& span, int start) { return span.start < start; });
        for (auto span = from; span != pieces.spans.end() && span->start <= first; ++span)
            if (span->end >= last) reads.insert(span->read);
    }

private:
    struct Span {
        int start = 0, end = 0;  // 1-based, inclusive
        size_t read = 0;
    };
    struct Pieces {
        std::vector<Span> spans;
        int longest = 0;
    };
    std::map<std::string, Pieces> byChrom_;
};

// The most common shift; ties to the one nearest 0, then the lower.
int CommonestShift(const std::map<int, size_t>& counts) {
    auto best = counts.begin();
    for (auto it = counts.begin(); it != counts.end(); ++it) {
        const bool more = it->second > best->second;
        const bool nearer = it->second == best->second && std::abs(it->first) < std::abs(best->first);
        if (more || nearer) best = it;
    }
    return best->first;
}

}  // namespace

std::map<SiteKey, SiteEvidence> CountReadEvidence(const SequenceResults& results) {
    std::map<SiteKey, SiteEvidence> evidence;
    std::map<SiteKey, std::map<int, size_t>> shifts;
    for (const auto& [site, ids] : results.circleSites)
        if (!ids.empty()) evidence[site];
    CrossingPieces linear;
    size_t readIndex = 0;
    for (const auto& [read, placements] : PlacementsByRead(results)) {
        ++readIndex;
        const Placement* best = &placements.front();
        for (const Placement& placement : placements)
            if (Outscores(placement, *best)) best = &placement;
        std::set<const SiteKey*> circleSites;
        bool linearBest = false;
        for (const Placement& placement : placements) {
            if (!Ties(placement, *best)) continue;
            if (placement.chain) {
                linearBest = true;
                linear.Add(*placement.chain, readIndex);
            } else {
                circleSites.insert(placement.site);
            }
        }
        if (linearBest || circleSites.empty()) continue;
        if (circleSites.size() > 1) {
            for (const SiteKey* site : circleSites) ++evidence[*site].ambiguous;
            continue;
        }
        const SiteKey& site = **circleSites.begin();
        ++evidence[site].bsj;
        auto shift = results.junctionShifts.find({site, read});
        ++shifts[site][shift == results.junctionShifts.end() ? 0 : shift->second];
    }
    linear.Sort();
    for (auto& [site, counts] : evidence) {
        // The bases on both sides of the start are start and start + 1 (1-based), those of the end
        // end and end + 1; where the junction could lie elsewhere among bases that read alike, a
        // linear read must reach past all of those places to tell it from a back-splice read whose
        // other side was too short to align.
        const auto placed = results.siteJunctions.find(site);
        const int before = placed == results.siteJunctions.end() ? 0 : placed->second.before;
        const int after = placed == results.siteJunctions.end() ? 0 : placed->second.after;
        std::set<size_t> across;
        linear.ReadsCovering(site.chrom, site.start - before, site.start + 1 + after, across);
        linear.ReadsCovering(site.chrom, site.end - before, site.end + 1 + after, across);
        counts.fsj = across.size();
        auto found = shifts.find(site);
        if (found != shifts.end()) counts.shift = CommonestShift(found->second);
    }
    return evidence;
}

std::optional<double> JunctionRatio(const SiteEvidence& evidence) {
    if (evidence.bsj == 0 && evidence.fsj == 0) return std::nullopt;
    const double twice = 2.0 * static_cast<double>(evidence.bsj);
    return twice / (twice + static_cast<double>(evidence.fsj));
}

}  // namespace tallowby
