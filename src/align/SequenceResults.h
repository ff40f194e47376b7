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

struct SequenceResults {
    QuerySequences querySequences;
    HitGroups hitsByQueryChrom;
    // Accepted circles; a circle's position in its chromosome's list is its row number.
    std::map<std::string, std::vector<CircleChain>> circlesByChrom;
    std::map<SiteKey, std::vector<HitChain>> linearSites;
    std::map<SiteKey, std::vector<int>> circleSites;                // rows into circlesByChrom[site chromosome]
    std::map<std::pair<SiteKey, std::string>, int> junctionShifts;  // (site, query id) -> shift applied

    // Empties every container but the queries.
    void ClearSites();
};

}  // namespace tallowby
