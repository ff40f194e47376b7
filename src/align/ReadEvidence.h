#pragma once
// How many reads speak for each circle site of a sample, one vote per read. A read can be filed at
// several sites (a circle at one, a linear chain at another, from repeats); it counts only where
// it is placed best over all its sites: the placement covering most of the read, then the one with
// the higher mean bit score (both compared exactly). Then:
//   - best placements that include a linear chain (a full-length unspliced alignment beats two
//     shorter pieces elsewhere; a tie between a circle and a chain too): a linear read. It counts
//     in `fsj` of every circle site whose start or end one of its best chains runs across, that is
//     one piece covers the base on both sides of the site's start (or of its end). Where the
//     bases just before the start equal the circle's last bases (or those after the end its
//     first), the junction could lie anywhere among them: the piece must then cover the bases on
//     both sides of every such place, or a back-splice read whose other side was too short for
//     blastn would count as linear;
//   - best placements that are circles of one site: a back-splice read of that site (`bsj`);
//   - circles of two sites or more, tied: counted in `ambiguous` of each and in no `bsj`.
//
// Use: std::map<SiteKey, SiteEvidence> evidence = CountReadEvidence(session.sequenceResults);

#include "align/SequenceResults.h"

#include <cstddef>
#include <map>
#include <optional>

namespace tallowby {

struct SiteEvidence {
    size_t bsj = 0;        // reads placed best on this circle
    size_t fsj = 0;        // reads placed best on a linear chain across the circle's start or end
    size_t ambiguous = 0;  // reads tied between this circle and another circle site
    // The junction shift most of its bsj reads were given; a tie goes to the shift nearest 0, then
    // to the lower. Nothing without bsj reads.
    std::optional<int> shift;
};

// Every circle site of results (those with a circle), with its counts.
[[nodiscard]] std::map<SiteKey, SiteEvidence> CountReadEvidence(const SequenceResults& results);

// CIRI2's junction ratio 2·bsj / (2·bsj + fsj); nothing when both are 0.
[[nodiscard]] std::optional<double> JunctionRatio(const SiteEvidence& evidence);

}  // namespace tallowby
