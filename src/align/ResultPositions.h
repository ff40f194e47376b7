#pragma once
// What the circle and linear pages of the result window list: the sites, best first, and at each
// site the circles (or chains) with their queries, and the text a selected one is described by.
// Sites are SiteKeys (0-based start, 1-based end) shown as "CHROM:START..END".
//
// Use: for (const SiteKey& site : CirclePositions(results)) ... CirclesAt(results, site) ...

#include "align/SequenceResults.h"

#include <optional>
#include <string>
#include <vector>

namespace tallowby {

// "%s:%d..%d" of the site.
[[nodiscard]] std::string PositionText(const SiteKey& site);

// A position text back into its site: split at the last ':' and at the ".." after it; nothing for a
// text that is not "CHROM:START..END" with whole numbers.
[[nodiscard]] std::optional<SiteKey> ParsePositionText(const std::string& text);

// The sites of circleSites (linearSites) by their score, the mean bit score of all hits there,
// highest first; equal scores keep key order.
[[nodiscard]] std::vector<SiteKey> CirclePositions(const SequenceResults& results);
[[nodiscard]] std::vector<SiteKey> LinearPositions(const SequenceResults& results);

// The circles filed at a circle site, in the order of its rows; the chains at a linear site.
[[nodiscard]] std::vector<CircleChain> CirclesAt(const SequenceResults& results, const SiteKey& site);
[[nodiscard]] std::vector<HitChain> ChainsAt(const SequenceResults& results, const SiteKey& site);

// The query a circle or chain belongs to: that of its first (head) hit.
[[nodiscard]] const std::string& QueryOf(const CircleChain& circle);
[[nodiscard]] const std::string& QueryOf(const HitChain& chain);

// The rows chosen by query ids among the queries of a position's rows (row order): each id takes
// the next row of that id not taken yet, so an id named twice takes two tied rows. Every row, in
// order, when no id is named. Nothing, after an error, for an id without a further row.
[[nodiscard]] std::optional<std::vector<int>> RowsForIds(const std::vector<std::string>& rowQueries,
                                                         const std::vector<std::string>& ids,
                                                         const std::string& positionText);

// The ID info texts: every piece with BLAST's own coordinates (a minus-strand piece's query
// positions counted on the query as typed, its subject start above its end), lines ending CR LF.
[[nodiscard]] std::string BuildCircleIdInfo(const CircleChain& circle, int queryLength);
[[nodiscard]] std::string BuildChainIdInfo(const HitChain& chain, int queryLength);

}  // namespace tallowby
