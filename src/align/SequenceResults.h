#pragma once
// What a sequence query found: the queries, their accepted hits grouped by query and chromosome,
// the circles per chromosome, and the circle and linear sites. FindSequenceSites rebuilds it (all
// but the queries); the result window and the drawings read it. The session keeps the last one.

#include "align/BlastHit.h"
#include "genome/AnnotationModel.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace tallowby {

// Query id -> sequence text, as typed.
using QuerySequences = std::map<std::string, std::string>;
// Accepted hits grouped by query and chromosome, each group in file order.
using HitGroups = std::map<HitKey, HitChain>;

// A filed circle's name: its chromosome and the number it was filed under. It stays the same
// whatever is filed or pruned later, so the sites can hold it; ordered by chromosome, then filing.
struct CircleId {
    std::string chrom;
    int serial = 0;
    auto operator<=>(const CircleId&) const = default;
};

// A circle site's junction as the reference reads it where it was placed.
struct SiteJunction {
    // The two bases before its start and the two after its end, upper-cased ("AG/GT"); "" when the
    // reference window missed them.
    std::string motif;
    // How far the junction could move and join the same bases: the last `before` bases before the
    // start equal the last ones of the circle (before its end), and the `after` bases after the end
    // equal the circle's first ones. A read across the junction is one across any of those places.
    int before = 0;
    int after = 0;
};

struct SequenceResults {
    QuerySequences querySequences;
    HitGroups hitsByQueryChrom;
    std::map<CircleId, CircleChain> circles;  // accepted circles
    std::map<SiteKey, std::vector<HitChain>> linearSites;
    std::map<SiteKey, std::vector<CircleId>> circleSites;
    std::map<std::pair<SiteKey, std::string>, int> junctionShifts;  // (site, query id) -> shift applied
    std::map<SiteKey, SiteJunction> siteJunctions;                  // what the reference says about each circle site
    int circlesFiled = 0;                                           // the next circle's serial

    // Files a circle on its chromosome under a new id and returns that id.
    CircleId FileCircle(CircleChain circle);
    // Empties every container but the queries.
    void ClearSites();
};

// The chromosomes that hold circles, each once, in order.
[[nodiscard]] std::vector<std::string> CircleChromosomes(const SequenceResults& results);

}  // namespace tallowby
