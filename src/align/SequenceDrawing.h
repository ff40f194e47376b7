#pragma once
// What a drawing of chosen queries draws, as one value: the site (a SiteKey: 0-based start, 1-based
// end), the circles or chains the user chose in the result window in Draw ID order, and per query
// what the drawings need beside the hits: its sequence (lengths, reverse complements) and the shift
// its junction was moved by at that site. The result window builds it from the search results; the
// info files, the R drawings and the viewer take it as it stands.
//
// Use: QueryCircleDrawing drawing = CircleDrawingOf(session.sequenceResults, site, chosenCircles);

#include "align/SequenceResults.h"

#include <map>
#include <string>
#include <vector>

namespace tallowby {

struct QueryCircleDrawing {
    SiteKey site;
    std::vector<CircleChain> circles;              // in Draw ID order; a query may come twice (tied circles)
    std::map<std::string, std::string> sequences;  // query id -> sequence as typed
    std::map<std::string, int> shifts;             // query id -> junction shift at the site; absent: 0

    [[nodiscard]] int ShiftOf(const std::string& queryId) const;
    [[nodiscard]] int LengthOf(const std::string& queryId) const;
};

struct QueryChainDrawing {
    SiteKey site;
    std::vector<HitChain> chains;                  // in Draw ID order
    std::map<std::string, std::string> sequences;  // query id -> sequence as typed

    [[nodiscard]] int LengthOf(const std::string& queryId) const;
};

// The drawing of the chosen circles at a circle site: their queries' sequences and shifts copied
// from the results.
[[nodiscard]] QueryCircleDrawing CircleDrawingOf(const SequenceResults& results, const SiteKey& site,
                                                 std::vector<CircleChain> circles);
[[nodiscard]] QueryChainDrawing ChainDrawingOf(const SequenceResults& results, const SiteKey& site,
                                               std::vector<HitChain> chains);

// The result window's choices that outlive it: the circles and chains last chosen for a drawing.
// The session keeps one.
struct SequenceDrawChoices {
    std::vector<CircleChain> circleDrawList;
    std::vector<HitChain> linearDrawList;
};

}  // namespace tallowby
