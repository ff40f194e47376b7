#include "align/JunctionClassifier.h"

#include "align/HitParsing.h"
#include "align/OverlapAdjust.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <set>

namespace tallowby {

namespace {

constexpr int kSeedReach = 6;         // a head seed starts, a tail seed ends, this close to the query's edge
constexpr int kPieceOverlap = 10;     // query overlap of consecutive pieces; junction advance
constexpr int kJunctionOverlap = 20;  // query overlap of the two junction pieces
constexpr int kGenomicReach = 20000;  // genomic distance (exclusive) between a seed and a joined piece
constexpr double kLinearCoverage = 0.7;
constexpr double kCircleCoverage = 0.9;
constexpr int kStrictExponent = 7;
// Resolution states one read may explore on one chromosome. Short reads stay far below it; a long
// read that goes round its circle many times would otherwise explore exponentially many.
constexpr size_t kStateBudget = 20000;

float CoverageOf(const std::vector<const BlastHit*>& hits, int length) {
    if (length <= 0) return 1;
    std::vector<bool> marked(static_cast<size_t>(length) + 1);
    for (const BlastHit* hit : hits) {
        if (hit->qstart > hit->qend) continue;
        for (int p = std::max(hit->qstart, 1); p <= std::min(hit->qend, length); ++p)
            marked[static_cast<size_t>(p)] = true;
    }
    double covered = static_cast<double>(std::count(marked.begin() + 1, marked.end(), true));
    return static_cast<float>(covered / length);
}

std::vector<const BlastHit*> Pointers(const HitChain& first, const HitChain& second = {}) {
    std::vector<const BlastHit*> hits;
    for (const BlastHit& hit : first) hits.push_back(&hit);
    for (const BlastHit& hit : second) hits.push_back(&hit);
    return hits;
}

using Indexes = std::vector<int>;  // positions of pieces in the group's sorted hit list

struct Candidate {
    Indexes head;
    Indexes tail;
};

Indexes Without(const Indexes& list, size_t position) {
    Indexes rest = list;
    rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(position));
    return rest;
}

// The `keep` hits of highest bit score (earlier ones first among equals), in their order in `hits`.
HitChain BestHits(const HitChain& hits, size_t keep) {
    std::vector<size_t> order(hits.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return hits[a].bitscore > hits[b].bitscore; });
    order.resize(std::min(keep, order.size()));
    std::sort(order.begin(), order.end());
    HitChain best;
    for (size_t i : order) best.push_back(hits[i]);
    return best;
}

// The candidates of one query on one chromosome and their resolution.
class GroupResolver {
public:
    GroupResolver(SequenceResults& results, const HitChain& hits, const AnnotationModel& model, bool blastOverlapAdjust,
                  RevisitRule revisits)
        : results_(results),
          hits_(hits),
          model_(model),
          adjust_(blastOverlapAdjust),
          revisits_(revisits),
          queryLength_(QueryLength(results, hits.front().qseqid)) {}

    // Resolves every candidate and files the outcomes; false, filing nothing, when the states to
    // explore ran past the budget.
    bool Run() {
        for (int a = 0; a < static_cast<int>(hits_.size()); ++a) SeedForward(a);
        for (int a = static_cast<int>(hits_.size()) - 1; a >= 0; --a) SeedBackward(a);
        for (const Candidate& candidate : seeds_) Resolve(candidate.head, candidate.tail);
        if (states_ > kStateBudget) return false;
        for (CircleChain& circle : circles_) results_.FileCircle(std::move(circle));
        for (auto& [key, chain] : chains_) results_.linearSites[key].push_back(std::move(chain));
        return true;
    }

private:
    const BlastHit& Hit(int index) const { return hits_[static_cast<size_t>(index)]; }
    bool NearStart(const BlastHit& hit) const { return std::abs(hit.qstart - 1) <= kSeedReach; }
    bool NearEnd(const BlastHit& hit) const { return std::abs(hit.qend - queryLength_) <= kSeedReach; }

    void SeedForward(int a);
    void SeedBackward(int a);
    void Resolve(const Indexes& head, const Indexes& tail);
    bool BranchOnHeads(const Indexes& head, const Indexes& tail);
    bool BranchOnTails(const Indexes& head, const Indexes& tail);
    bool BranchOnJunction(const Indexes& head, const Indexes& tail);
    HitChain Chain(const Indexes& indexes) const;
    void FileChain(HitChain chain);
    void FileCircle(CircleChain circle);

    SequenceResults& results_;
    const HitChain& hits_;
    const AnnotationModel& model_;
    bool adjust_;
    RevisitRule revisits_;
    int queryLength_;
    std::vector<Candidate> seeds_;
    std::set<std::pair<Indexes, Indexes>> explored_;
    size_t states_ = 0;
    // What this read files on this chromosome, in filing order; only this group can file the same
    // query's chains and circles here, so duplicates are looked for only among these.
    std::vector<CircleChain> circles_;
    std::vector<std::pair<SiteKey, HitChain>> chains_;
};

void GroupResolver::SeedForward(int a) {
    const BlastHit& hit = Hit(a);
    if (NearStart(hit)) {
        seeds_.push_back({{a}, {}});
        return;
    }
    for (Candidate& c : seeds_) {
        const BlastHit& h0 = Hit(c.head.front());
        if (h0.send < hit.sstart && h0.qend - hit.qstart <= kPieceOverlap && hit.sstart - h0.send < kGenomicReach &&
            h0.plusStrand == hit.plusStrand)
            c.head.push_back(a);
    }
}

void GroupResolver::SeedBackward(int a) {
    const BlastHit& hit = Hit(a);
    if (seeds_.empty()) {
        if (NearEnd(hit)) seeds_.push_back({{}, {a}});
        return;
    }
    bool joined = false;
    for (Candidate& c : seeds_) {
        if (c.head.empty()) {
            // A linear chain growing backward from the query's end.
            const BlastHit& t0 = Hit(c.tail.front());
            if (hit.send < t0.sstart && hit.qend - t0.qstart <= kPieceOverlap && t0.sstart - hit.send < kGenomicReach &&
                hit.plusStrand == t0.plusStrand) {
                c.tail.push_back(a);
                joined = true;
            }
            continue;
        }
        if (c.tail.empty() && !NearEnd(hit)) continue;
        // A back-spliced piece upstream of the head.
        const BlastHit& h0 = Hit(c.head.front());
        if (h0.sstart > hit.send && h0.sstart - hit.send < kGenomicReach && h0.plusStrand == hit.plusStrand) {
            c.tail.push_back(a);
            joined = true;
        }
    }
    if (!joined && NearEnd(hit)) seeds_.push_back({{}, {a}});
}

bool GroupResolver::BranchOnHeads(const Indexes& head, const Indexes& tail) {
    bool branched = false;
    for (size_t i = 1; i < head.size(); ++i) {
        const BlastHit& previous = Hit(head[i - 1]);
        const BlastHit& next = Hit(head[i]);
        if (previous.qend - next.qstart <= kPieceOverlap && next.sstart > previous.send) continue;
        Resolve(Without(head, i - 1), tail);
        Resolve(Without(head, i), tail);
        branched = true;
    }
    return branched;
}

bool GroupResolver::BranchOnTails(const Indexes& head, const Indexes& tail) {
    bool branched = false;
    for (size_t j = 1; j < tail.size(); ++j) {
        const BlastHit& previous = Hit(tail[j - 1]);
        const BlastHit& next = Hit(tail[j]);
        if (next.qend - previous.qstart <= kPieceOverlap && next.send < previous.sstart) continue;
        Resolve(head, Without(tail, j));
        // Dropping the tail seed leaves T[1] as the seed, which must itself stand at the query's end.
        if (j > 1 || NearEnd(Hit(tail[1]))) Resolve(head, Without(tail, j - 1));
        branched = true;
    }
    return branched;
}

bool GroupResolver::BranchOnJunction(const Indexes& head, const Indexes& tail) {
    if (head.empty() || tail.empty()) return false;
    const BlastHit& hL = Hit(head.back());
    const BlastHit& tL = Hit(tail.back());
    if (tL.qstart - hL.qstart >= kPieceOverlap && tL.qend - hL.qend >= kPieceOverlap &&
        hL.qend - tL.qstart <= kJunctionOverlap)
        return false;
    Resolve(Without(head, head.size() - 1), tail);
    Resolve(head, Without(tail, tail.size() - 1));
    return true;
}

void GroupResolver::Resolve(const Indexes& head, const Indexes& tail) {
    if (states_ > kStateBudget) return;
    if (revisits_ == RevisitRule::Skip && !explored_.insert({head, tail}).second) return;
    ++states_;
    if (BranchOnHeads(head, tail) || BranchOnTails(head, tail) || BranchOnJunction(head, tail)) return;
    if (head.empty() && tail.empty()) return;
    if (head.empty()) {
        HitChain chain = Chain(tail);
        std::reverse(chain.begin(), chain.end());
        FileChain(std::move(chain));
    } else if (tail.empty()) {
        FileChain(Chain(head));
    } else {
        FileCircle({Chain(head), Chain(tail)});
    }
}

HitChain GroupResolver::Chain(const Indexes& indexes) const {
    HitChain chain;
    for (int index : indexes) chain.push_back(Hit(index));
    return chain;
}

void GroupResolver::FileChain(HitChain chain) {
    if (static_cast<double>(QueryCoverage(results_, chain)) < kLinearCoverage) return;
    SiteKey key{chain[0].sseqid, INT_MAX, 0};
    for (const BlastHit& hit : chain) {
        key.start = std::min(key.start, hit.sstart - 1);
        key.end = std::max(key.end, hit.send);
    }
    if (std::any_of(chains_.begin(), chains_.end(),
                    [&](const auto& filed) { return filed.first == key && SameChain(filed.second, chain); }))
        return;
    AdjustChainOverlaps(chain, model_, adjust_);
    chains_.emplace_back(std::move(key), std::move(chain));
}

void GroupResolver::FileCircle(CircleChain circle) {
    const BlastHit& hL = circle.headHits.back();
    const BlastHit& tL = circle.tailHits.back();
    if (hL.qend - tL.qstart < -1) return;  // a query base between the junction pieces is unaligned
    if (static_cast<double>(CircleCoverage(results_, circle.headHits, circle.tailHits)) < kCircleCoverage) return;
    if (std::any_of(circles_.begin(), circles_.end(), [&](const CircleChain& c) { return SameCircle(c, circle); }))
        return;
    if (!AllHitsStrict(results_, circle.headHits, circle.tailHits) && !GaplessOnQuery(circle.headHits, circle.tailHits))
        return;
    circles_.push_back(std::move(circle));
}

}  // namespace

float QueryCoverage(const SequenceResults& results, const HitChain& chain) {
    if (chain.empty()) return 0;
    return CoverageOf(Pointers(chain), QueryLength(results, chain[0].qseqid));
}

float CircleCoverage(const SequenceResults& results, const HitChain& head, const HitChain& tail) {
    if (head.empty()) return 1;
    return CoverageOf(Pointers(head, tail), QueryLength(results, head[0].qseqid));
}

bool SameHit(const BlastHit& a, const BlastHit& b) {
    return a.qseqid == b.qseqid && a.qstart == b.qstart && a.qend == b.qend && a.sstart == b.sstart &&
           a.send == b.send && a.plusStrand == b.plusStrand;
}

bool SameChain(const HitChain& a, const HitChain& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), SameHit);
}

bool SameCircle(const CircleChain& a, const CircleChain& b) {
    return SameChain(a.headHits, b.headHits) && SameChain(a.tailHits, b.tailHits);
}

bool AllHitsStrict(const SequenceResults& results, const HitChain& head, const HitChain& tail) {
    for (const BlastHit* hit : Pointers(head, tail))
        if (!AcceptHit(*hit, kStrictExponent, QueryLength(results, hit->qseqid))) return false;
    return true;
}

bool GaplessOnQuery(const HitChain& head, const HitChain& tail) {
    for (size_t i = 1; i < head.size(); ++i)
        if (head[i].qstart > head[i - 1].qend + 1) return false;
    for (size_t j = 1; j < tail.size(); ++j)
        if (tail[j].qend < tail[j - 1].qstart - 1) return false;
    return true;
}

size_t ChainHits(SequenceResults& results, bool blastOverlapAdjust, RevisitRule revisits) {
    const AnnotationModel noExonBoundaries;
    std::set<std::string> cutShort;
    for (const auto& [key, fileOrder] : results.hitsByQueryChrom) {
        if (fileOrder.empty()) continue;
        HitChain group = fileOrder;
        // Stable, so that hits equal on both keys keep their file order and results are reproducible.
        std::stable_sort(group.begin(), group.end(), [](const BlastHit& a, const BlastHit& b) {
            return a.qstart != b.qstart ? a.qstart < b.qstart : a.qend < b.qend;
        });
        if (GroupResolver(results, group, noExonBoundaries, blastOverlapAdjust, revisits).Run()) continue;
        cutShort.insert(key.first);
        for (size_t keep = group.size() / 2;; keep /= 2)
            if (GroupResolver(results, BestHits(group, keep), noExonBoundaries, blastOverlapAdjust, revisits).Run())
                break;
    }
    return cutShort.size();
}

}  // namespace tallowby
