#include "align/JunctionClassifier.h"

#include "align/HitParsing.h"
#include "align/OverlapAdjust.h"
#include "align/ResolutionStates.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <tuple>

namespace tallowby {

namespace {

constexpr int kSeedReach = 6;         // a head seed starts, a tail seed ends, this close to the query's edge
constexpr int kPieceOverlap = 10;     // query overlap of consecutive pieces; junction advance
constexpr int kJunctionOverlap = 20;  // query overlap of the two junction pieces
constexpr double kLinearCoverage = 0.7;
constexpr double kCircleCoverage = 0.9;
constexpr int kStrictExponent = 7;
// Resolution states one read may explore on one chromosome. Short reads stay far below it; a long
// read that goes round its circle many times would otherwise explore exponentially many.
constexpr size_t kStateBudget = 20000;
constexpr int kNoReach = INT_MAX;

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

// For each hit, the first hit of the group that SameHit holds equal to it: outcomes made of equal
// hits are duplicates, whichever copies they hold.
std::vector<int> FirstEqualHits(const HitChain& hits) {
    std::map<std::tuple<int, int, int, int, bool>, int> first;
    std::vector<int> canonical;
    for (size_t i = 0; i < hits.size(); ++i) {
        const BlastHit& hit = hits[i];
        const auto at =
            first.try_emplace({hit.qstart, hit.qend, hit.sstart, hit.send, hit.plusStrand}, static_cast<int>(i));
        canonical.push_back(at.first->second);
    }
    return canonical;
}

// The candidates of one query on one chromosome and their resolution.
class GroupResolver {
public:
    GroupResolver(SequenceResults& results, const HitChain& hits, const AnnotationModel& model,
                  const ChainSettings& settings, int reach)
        : results_(results),
          hits_(hits),
          model_(model),
          settings_(settings),
          reach_(reach),
          queryLength_(QueryLength(results, hits.front().qseqid)),
          canonical_(FirstEqualHits(hits)) {}

    // Resolves every candidate into circles and chains; false when the states to explore ran past
    // the budget.
    bool Run() {
        for (int a = 0; a < static_cast<int>(hits_.size()); ++a) SeedForward(a);
        for (int a = static_cast<int>(hits_.size()) - 1; a >= 0; --a) SeedBackward(a);
        for (const Candidate& candidate : seeds_) Resolve(candidate.head, candidate.tail);
        return states_ <= kStateBudget;
    }
    // Files what Run found, in the order it was found.
    void File() {
        for (auto& [head, tail] : circles_) results_.FileCircle({Chain(head), Chain(tail)});
        for (auto& [key, chain] : chains_) {
            HitChain pieces = Chain(chain.pieces);
            AdjustChainOverlaps(pieces, model_, settings_.blastOverlapAdjust);
            results_.linearSites[key].push_back(std::move(pieces));
        }
    }
    // Seeding met two pieces that only the distance between them kept apart.
    bool RefusedAFarPiece() const { return refusedFar_; }
    // The highest query coverage of what Run found (0 for nothing), and of what it found that
    // joins a piece to its seed from `reach` bases or farther.
    double BestCoverage() const { return bestCoverage_; }
    double BestCoverageJoiningFrom(int reach) const;

private:
    struct FoundChain {
        Indexes pieces;         // in query order
        bool fromTail = false;  // seeded at the query's end: its seed is its last piece
    };

    const BlastHit& Hit(int index) const { return hits_[static_cast<size_t>(index)]; }
    bool NearStart(const BlastHit& hit) const { return std::abs(hit.qstart - 1) <= kSeedReach; }
    bool NearEnd(const BlastHit& hit) const { return std::abs(hit.qend - queryLength_) <= kSeedReach; }
    // Within the reach. A distance that alone keeps apart two pieces that could stand in one result
    // (the piece adds query bases to its seed's) is remembered.
    bool Reaches(int distance, bool addsBases = true) {
        if (distance < reach_) return true;
        if (addsBases) refusedFar_ = true;
        return false;
    }

    void SeedForward(int a);
    void SeedBackward(int a);
    void Resolve(const Indexes& head, const Indexes& tail);
    bool BranchOnHeads(const Indexes& head, const Indexes& tail);
    bool BranchOnTails(const Indexes& head, const Indexes& tail);
    bool BranchOnJunction(const Indexes& head, const Indexes& tail);
    HitChain Chain(const Indexes& indexes) const;
    float Coverage(const Indexes& first, const Indexes& second = {}) const;
    bool FirstFiling(const Indexes& head, const Indexes& tail);
    void FoundChainOf(const Indexes& indexes, bool fromTail);
    void FoundCircle(const Indexes& head, const Indexes& tail);

    SequenceResults& results_;
    const HitChain& hits_;
    const AnnotationModel& model_;
    const ChainSettings& settings_;
    int reach_;
    int queryLength_;
    std::vector<int> canonical_;
    std::vector<Candidate> seeds_;
    ResolutionStates explored_;
    size_t states_ = 0;
    bool refusedFar_ = false;
    // What this read files on this chromosome, in filing order; only this group can file the same
    // query's chains and circles here, so duplicates are looked for only among these.
    ResolutionStates filed_;
    std::vector<std::pair<Indexes, Indexes>> circles_;
    std::vector<std::pair<SiteKey, FoundChain>> chains_;
    double bestCoverage_ = 0;
};

void GroupResolver::SeedForward(int a) {
    const BlastHit& hit = Hit(a);
    if (NearStart(hit)) {
        seeds_.push_back({{a}, {}});
        return;
    }
    for (Candidate& c : seeds_) {
        const BlastHit& h0 = Hit(c.head.front());
        if (h0.send < hit.sstart && h0.qend - hit.qstart <= kPieceOverlap && h0.plusStrand == hit.plusStrand &&
            Reaches(hit.sstart - h0.send))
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
            if (hit.send < t0.sstart && hit.qend - t0.qstart <= kPieceOverlap && hit.plusStrand == t0.plusStrand &&
                Reaches(t0.sstart - hit.send)) {
                c.tail.push_back(a);
                joined = true;
            }
            continue;
        }
        if (c.tail.empty() && !NearEnd(hit)) continue;
        // A back-spliced piece upstream of the head.
        const BlastHit& h0 = Hit(c.head.front());
        // A tail piece of a circle starts at least that far after its head's first piece.
        if (h0.sstart > hit.send && h0.plusStrand == hit.plusStrand &&
            Reaches(h0.sstart - hit.send, hit.qstart - h0.qstart >= kPieceOverlap)) {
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
    if (settings_.revisits == RevisitRule::Skip && !explored_.Insert(head, tail)) return;
    ++states_;
    if (BranchOnHeads(head, tail) || BranchOnTails(head, tail) || BranchOnJunction(head, tail)) return;
    if (head.empty() && tail.empty()) return;
    if (head.empty()) {
        Indexes chain(tail.rbegin(), tail.rend());
        FoundChainOf(chain, true);
    } else if (tail.empty()) {
        FoundChainOf(head, false);
    } else {
        FoundCircle(head, tail);
    }
}

HitChain GroupResolver::Chain(const Indexes& indexes) const {
    HitChain chain;
    for (int index : indexes) chain.push_back(Hit(index));
    return chain;
}

float GroupResolver::Coverage(const Indexes& first, const Indexes& second) const {
    std::vector<const BlastHit*> pieces;
    for (const Indexes* list : {&first, &second})
        for (int index : *list) pieces.push_back(&Hit(index));
    return CoverageOf(pieces, queryLength_);
}

// True the first time an outcome of these pieces (or pieces equal to them) is filed.
bool GroupResolver::FirstFiling(const Indexes& head, const Indexes& tail) {
    auto canonical = [this](const Indexes& list) {
        Indexes same;
        for (int index : list) same.push_back(canonical_[static_cast<size_t>(index)]);
        return same;
    };
    return filed_.Insert(canonical(head), canonical(tail));
}

void GroupResolver::FoundChainOf(const Indexes& indexes, bool fromTail) {
    const double coverage = Coverage(indexes);
    if (coverage < kLinearCoverage) return;
    // A chain's pieces fix its site, so equal pieces are the same chain at the same site.
    if (!FirstFiling(indexes, {})) return;
    SiteKey key{Hit(indexes[0]).sseqid, INT_MAX, 0};
    for (int index : indexes) {
        key.start = std::min(key.start, Hit(index).sstart - 1);
        key.end = std::max(key.end, Hit(index).send);
    }
    chains_.push_back({std::move(key), {indexes, fromTail}});
    bestCoverage_ = std::max(bestCoverage_, coverage);
}

void GroupResolver::FoundCircle(const Indexes& head, const Indexes& tail) {
    const BlastHit& hL = Hit(head.back());
    const BlastHit& tL = Hit(tail.back());
    if (hL.qend - tL.qstart < -1) return;  // a query base between the junction pieces is unaligned
    const double coverage = Coverage(head, tail);
    if (coverage < kCircleCoverage) return;
    if (!FirstFiling(head, tail)) return;
    HitChain headHits = Chain(head), tailHits = Chain(tail);
    if (!AllHitsStrict(results_, headHits, tailHits) && !GaplessOnQuery(headHits, tailHits)) return;
    circles_.emplace_back(head, tail);
    bestCoverage_ = std::max(bestCoverage_, coverage);
}

double GroupResolver::BestCoverageJoiningFrom(int reach) const {
    auto farHead = [&](const Indexes& head) {
        for (size_t i = 1; i < head.size(); ++i)
            if (Hit(head[i]).sstart - Hit(head[0]).send >= reach) return true;
        return false;
    };
    double best = 0;
    for (const auto& [head, tail] : circles_) {
        bool far = farHead(head);
        for (int piece : tail) far = far || Hit(head[0]).sstart - Hit(piece).send >= reach;
        if (far) best = std::max(best, static_cast<double>(Coverage(head, tail)));
    }
    for (const auto& [key, chain] : chains_) {
        const Indexes& pieces = chain.pieces;
        bool far = !chain.fromTail && farHead(pieces);
        for (size_t j = 0; chain.fromTail && j + 1 < pieces.size(); ++j)
            far = far || Hit(pieces.back()).sstart - Hit(pieces[j]).send >= reach;
        if (far) best = std::max(best, static_cast<double>(Coverage(pieces)));
    }
    return best;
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

namespace {

struct GroupOutcome {
    bool cutShort = false;    // resolved from its best hits only
    bool refusedFar = false;  // seeding met pieces that only the reach kept apart
    double bestCoverage = 0;  // of what was filed
};

// Resolves one group and files what it finds: from its best hits, half as many each time, when
// all of them are too many to combine.
GroupOutcome ResolveGroup(SequenceResults& results, const HitChain& group, const ChainSettings& settings) {
    const AnnotationModel noExonBoundaries;
    GroupResolver whole(results, group, noExonBoundaries, settings, settings.reach);
    if (whole.Run()) {
        whole.File();
        return {false, whole.RefusedAFarPiece(), whole.BestCoverage()};
    }
    for (size_t keep = group.size() / 2;; keep /= 2) {
        const HitChain bestHits = BestHits(group, keep);
        GroupResolver best(results, bestHits, noExonBoundaries, settings, settings.reach);
        if (best.Run()) {
            best.File();
            return {true, whole.RefusedAFarPiece(), best.BestCoverage()};
        }
    }
}

// The highest coverage of what the group would find, with no reach at all, joining pieces farther
// apart than the reach (0 for nothing). What that finds is not filed.
double CoverageBeyondReach(SequenceResults& results, const HitChain& group, const ChainSettings& settings) {
    const AnnotationModel noExonBoundaries;
    GroupResolver unbounded(results, group, noExonBoundaries, settings, kNoReach);
    return unbounded.Run() ? unbounded.BestCoverageJoiningFrom(settings.reach) : 0;
}

// One read's groups, one after the other: whether it was cut short, and whether a longer reach
// would have found more of it than it got.
class ReadTally {
public:
    void Add(const GroupOutcome& outcome, const HitChain& group) {
        cutShort_ = cutShort_ || outcome.cutShort;
        filedCoverage_ = std::max(filedCoverage_, outcome.bestCoverage);
        if (outcome.refusedFar) farGroups_.push_back(group);
    }
    // After the read's last group; starts the next read.
    void Finish(SequenceResults& results, const ChainSettings& settings, ChainTally& tally) {
        if (cutShort_) ++tally.cutShort;
        double farCoverage = 0;
        // Nothing beats a result that covers the whole read.
        for (const HitChain& group : farGroups_)
            if (filedCoverage_ < 1) farCoverage = std::max(farCoverage, CoverageBeyondReach(results, group, settings));
        if (farCoverage > filedCoverage_) ++tally.beyondReach;
        *this = ReadTally();
    }

private:
    bool cutShort_ = false;
    double filedCoverage_ = 0;
    std::vector<HitChain> farGroups_;
};

}  // namespace

ChainTally ChainHits(SequenceResults& results, const ChainSettings& settings) {
    ChainTally tally;
    ReadTally read;
    const std::string* readId = nullptr;
    for (const auto& [key, fileOrder] : results.hitsByQueryChrom) {
        if (fileOrder.empty()) continue;
        if (readId && *readId != key.first) read.Finish(results, settings, tally);
        readId = &key.first;
        HitChain group = fileOrder;
        // Stable, so that hits equal on both keys keep their file order and results are reproducible.
        std::stable_sort(group.begin(), group.end(), [](const BlastHit& a, const BlastHit& b) {
            return a.qstart != b.qstart ? a.qstart < b.qstart : a.qend < b.qend;
        });
        read.Add(ResolveGroup(results, group, settings), group);
    }
    if (readId) read.Finish(results, settings, tally);
    return tally;
}

}  // namespace tallowby
