/*
 * Turns a sequence search's SequenceResults into what the result pages list and describe.
 * CirclePositions and LinearPositions gather every hit filed at each site through CirclesAt or
 * ChainsAt and hand them to ByScore, which ranks the sites by MeanBitscore. CirclesAt looks up a
 * site's CircleIds in circleSites and then each circle in circles, skipping any id with no circle.
 * PositionText and ParsePositionText convert between a site and "CHROM:START..END", and RowsForIds
 * maps query ids onto the rows of a position. The ID info builders print each hit with PartLine,
 * after turning minus-strand hits back into BLAST's coordinates.
 */
#include "align/ResultPositions.h"

#include "align/BestPerQuery.h"
#include "base/Messages.h"
#include "base/Text.h"

#include <algorithm>
#include <climits>
#include <functional>

namespace tallowby {

namespace {

// Sites by score, highest first; a stable sort, so that equal scores list in key order.
template <typename Entries>
std::vector<SiteKey> ByScore(const std::map<SiteKey, Entries>& sites,
                             const std::function<HitChain(const SiteKey&)>& hitsAt) {
    // Iterating the map yields the sites in key order, and the stable sort keeps that order for
    // sites whose scores tie.
    std::vector<std::pair<float, SiteKey>> scored;
    for (const auto& [site, entries] : sites) scored.emplace_back(MeanBitscore(hitsAt(site)), site);
    // Only the score is compared, so two sites with the same mean bit score never swap.
    std::stable_sort(scored.begin(), scored.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<SiteKey> ordered;
    for (const auto& [score, site] : scored) ordered.push_back(site);
    return ordered;
}

// The hit as BLAST wrote it: a minus-strand piece's query positions back on the query as typed and
// its subject positions from start to end along BLAST's strand.
BlastHit InBlastOrientation(BlastHit hit, int queryLength) {
    if (hit.plusStrand) return hit;
    // qstart is saved first because hit.qstart is overwritten before qend is computed. For
    // example, queryLength 100 with qstart 11 and qend 30 becomes qstart 71 and qend 90.
    int qstart = hit.qstart;
    hit.qstart = queryLength - hit.qend + 1;
    hit.qend = queryLength - qstart + 1;
    // Swapping the subject positions makes a minus-strand piece read from sstart down to send.
    std::swap(hit.sstart, hit.send);
    return hit;
}

// One "Part" line; the 5' lines of a circle lack the blank before "sstart".
std::string PartLine(int number, const BlastHit& hit, bool blankBeforeSstart) {
    // The two format strings differ only in the blank after "qend %d,". The evalue is printed as
    // the text it was stored as.
    return Format(blankBeforeSstart ? "Part %d: length %d, qstart %d, qend %d, sstart %d, send %d, mismatch %d, "
                                      "gapopen %d, evalue %s, bitscore %f\r\n"
                                    : "Part %d: length %d, qstart %d, qend %d,sstart %d, send %d, mismatch %d, "
                                      "gapopen %d, evalue %s, bitscore %f\r\n",
                  number, hit.length, hit.qstart, hit.qend, hit.sstart, hit.send, hit.mismatch, hit.gapopen,
                  hit.evalue.c_str(), static_cast<double>(hit.bitscore));
}

// The pieces from the junction piece (the last) back to the first, numbered from 1.
std::string JunctionFirstParts(const HitChain& hits, int queryLength, bool blankBeforeSstart) {
    std::string text;
    int number = 1;
    // Iterates in reverse, so the last hit (the junction piece) becomes Part 1.
    for (auto hit = hits.rbegin(); hit != hits.rend(); ++hit)
        text += PartLine(number++, InBlastOrientation(*hit, queryLength), blankBeforeSstart);
    return text;
}

}  // namespace

std::string PositionText(const SiteKey& site) { return Format("%s:%d..%d", site.chrom.c_str(), site.start, site.end); }

std::optional<SiteKey> ParsePositionText(const std::string& text) {
    // Splitting at the last ':' keeps a chromosome name that itself contains ':' whole. A colon at
    // position 0 would leave an empty chromosome, so that text is refused.
    size_t colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0) return std::nullopt;
    // Only a ".." after the colon counts. For "chr1:100..200" the parts are chr1, 100 and 200.
    size_t dots = text.find("..", colon);
    if (dots == std::string::npos) return std::nullopt;
    auto number = [](const std::string& digits) -> std::optional<int> {
        if (digits.empty() || digits.size() > 10 || digits.find_first_not_of("0123456789") != std::string::npos)
            return std::nullopt;
        long long value = std::stoll(digits);
        if (value > INT_MAX) return std::nullopt;
        return static_cast<int>(value);
    };
    std::optional<int> start = number(text.substr(colon + 1, dots - colon - 1));
    // Everything after the first ".." must be digits, so "chr1:1..2..3" fails because "2..3" is
    // not a number.
    std::optional<int> end = number(text.substr(dots + 2));
    if (!start || !end) return std::nullopt;
    return SiteKey{text.substr(0, colon), *start, *end};
}

std::optional<std::vector<int>> RowsForIds(const std::vector<std::string>& rowQueries,
                                           const std::vector<std::string>& ids, const std::string& positionText) {
    std::vector<int> rows;
    // With no ids named, every row is returned in order.
    if (ids.empty()) {
        for (size_t row = 0; row < rowQueries.size(); ++row) rows.push_back(static_cast<int>(row));
        return rows;
    }
    // taken marks rows already chosen, so an id named again moves on to its next row.
    std::vector<bool> taken(rowQueries.size());
    for (const std::string& id : ids) {
        if (id.empty()) {
            ShowError("A query id of the list is empty.");
            return std::nullopt;
        }
        size_t row = 0;
        while (row < rowQueries.size() && (taken[row] || rowQueries[row] != id)) ++row;
        if (row == rowQueries.size()) {
            ShowError(Format("No further row of the query %s at %s.", id.c_str(), positionText.c_str()));
            return std::nullopt;
        }
        taken[row] = true;
        rows.push_back(static_cast<int>(row));
    }
    return rows;
}

std::vector<SiteKey> CirclePositions(const SequenceResults& results) {
    // A circle site's score pools the head and tail hits of every circle filed there into one
    // mean.
    return ByScore(results.circleSites, [&](const SiteKey& site) {
        HitChain hits;
        for (const CircleChain& circle : CirclesAt(results, site)) {
            hits.insert(hits.end(), circle.headHits.begin(), circle.headHits.end());
            hits.insert(hits.end(), circle.tailHits.begin(), circle.tailHits.end());
        }
        return hits;
    });
}

std::vector<SiteKey> LinearPositions(const SequenceResults& results) {
    return ByScore(results.linearSites, [&](const SiteKey& site) {
        HitChain hits;
        for (const HitChain& chain : ChainsAt(results, site)) hits.insert(hits.end(), chain.begin(), chain.end());
        return hits;
    });
}

std::vector<CircleChain> CirclesAt(const SequenceResults& results, const SiteKey& site) {
    std::vector<CircleChain> circles;
    auto ids = results.circleSites.find(site);
    // A site missing from circleSites yields no circles rather than an error.
    if (ids == results.circleSites.end()) return circles;
    for (const CircleId& id : ids->second) {
        auto filed = results.circles.find(id);
        if (filed != results.circles.end()) circles.push_back(filed->second);
    }
    return circles;
}

std::vector<HitChain> ChainsAt(const SequenceResults& results, const SiteKey& site) {
    auto found = results.linearSites.find(site);
    // Returns the site's chains by value, or an empty list for an unknown site.
    return found == results.linearSites.end() ? std::vector<HitChain>{} : found->second;
}

// Requires a non-empty headHits (or chain), since front() is read directly.
const std::string& QueryOf(const CircleChain& circle) { return circle.headHits.front().qseqid; }
const std::string& QueryOf(const HitChain& chain) { return chain.front().qseqid; }

std::string BuildCircleIdInfo(const CircleChain& circle, int queryLength) {
    const BlastHit& first = circle.headHits.front();
    std::string text = Format("Query ID: %s  (%s)\r\nCircle sequence 5' site:\r\n", first.qseqid.c_str(),
                              first.plusStrand ? "+" : "-");
    // The tail hits go under the 5' heading without the blank before "sstart", and the head hits
    // under the 3' heading with it. Each list restarts at Part 1 from its junction piece.
    text += JunctionFirstParts(circle.tailHits, queryLength, false);
    text += "Circle sequence 3' site:\r\n";
    text += JunctionFirstParts(circle.headHits, queryLength, true);
    return text;
}

std::string BuildChainIdInfo(const HitChain& chain, int queryLength) {
    const BlastHit& first = chain.front();
    // The strand sign shown is that of the first hit only.
    std::string text = Format("Query ID: %s  (%s)\r\n", first.qseqid.c_str(), first.plusStrand ? "+" : "-");
    int number = 1;
    // Unlike the circle text, a chain's parts are numbered in chain order.
    for (const BlastHit& hit : chain) text += PartLine(number++, InBlastOrientation(hit, queryLength), true);
    return text;
}

}  // namespace tallowby
