/*
 * Turns the sequence search results into the Info page's per-query texts. Circle sites are added
 * first, then linear sites, then a "No hit" entry for each query without a site. Each text is
 * stored with a score, and the final sort turns that score into the display order. The circle and
 * linear counts come from how large the query map is after each pass. Once the texts are built,
 * SummaryLine, SiteText, ShortText and WriteQueryInfo only read them.
 */
#include "align/QueryTexts.h"

#include "align/BestPerQuery.h"
#include "align/ResultPositions.h"
#include "base/Messages.h"
#include "base/Text.h"
#include "base/WholeFile.h"

#include <algorithm>

namespace tallowby {

namespace {

// This score only ever stands alone in its query's list, so it orders nothing against site texts.
constexpr float kNoHitScore = 100000;

// The result follows the order BuildQueryTexts sorted the list into. An id with no entry gives an
// empty string.
std::string Joined(const std::map<std::string, std::vector<std::pair<float, std::string>>>& texts,
                   const std::string& queryId) {
    std::string joined;
    auto found = texts.find(queryId);
    if (found != texts.end())
        for (const auto& [score, text] : found->second) joined += text;
    return joined;
}

enum class SiteKind { Circle, Linear };

void AddSite(QueryTexts& texts, const std::string& queryId, float score, SiteKind kind, const std::string& position) {
    // A query joins the order at its first site, so queries with a circle come before queries that
    // are linear only.
    if (!texts.siteTextsByQuery.count(queryId)) texts.infoQueryOrder.push_back(queryId);
    const bool circle = kind == SiteKind::Circle;
    texts.siteTextsByQuery[queryId].emplace_back(
        score, (circle ? "Circle site:\r\n" : "Linear site:\r\n") + position + "\r\n");
    texts.shortTextsByQuery[queryId].emplace_back(score, (circle ? "circle:" : "linear:") + position + ";");
}

// Head hits and tail hits are joined, so the mean bit score covers both sides of the circle.
HitChain AllHits(const CircleChain& circle) {
    HitChain hits = circle.headHits;
    hits.insert(hits.end(), circle.tailHits.begin(), circle.tailHits.end());
    return hits;
}

}  // namespace

std::string QueryTexts::SiteText(const std::string& queryId) const { return Joined(siteTextsByQuery, queryId); }

std::string QueryTexts::ShortText(const std::string& queryId) const { return Joined(shortTextsByQuery, queryId); }

std::string QueryTexts::SummaryLine() const {
    if (queryCount >= 2)
        return Format(
            "There are %d query sequences, %d of them contain circle site, %d of them contain linear site, "
            "%d of them don't have match site.",
            queryCount, withCircle, withLinearOnly, withoutSite);
    if (queryCount == 1) {
        if (withoutSite == 1) return "There is a query sequence without match site";
        if (withLinearOnly == 1) return "There is a query sequence containing linear site";
        if (withCircle == 1) return "There is a query sequence containing circle site";
    }
    // Also reached when there are no queries, or when one query's counts match none of the cases
    // above.
    return "";
}

QueryTexts BuildQueryTexts(const SequenceResults& results) {
    QueryTexts texts;
    for (const auto& [site, ids] : results.circleSites)
        for (const CircleChain& circle : CirclesAt(results, site))
            AddSite(texts, QueryOf(circle), MeanBitscore(AllHits(circle)), SiteKind::Circle, PositionText(site));
    // After the circle pass, every key belongs to a query with a circle, so the map's size is that
    // count.
    texts.withCircle = static_cast<int>(texts.siteTextsByQuery.size());
    for (const auto& [site, chains] : results.linearSites)
        for (const HitChain& chain : chains)
            AddSite(texts, QueryOf(chain), -MeanBitscore(chain), SiteKind::Linear, PositionText(site));
    // The linear pass adds keys only for queries that had no circle, so the growth is the
    // linear-only count.
    texts.withLinearOnly = static_cast<int>(texts.siteTextsByQuery.size()) - texts.withCircle;
    for (const auto& [queryId, sequence] : results.querySequences) {
        // A query with any site gets no "No hit" entry.
        if (texts.siteTextsByQuery.count(queryId)) continue;
        texts.siteTextsByQuery[queryId].emplace_back(kNoHitScore, "No hit");
        texts.shortTextsByQuery[queryId].emplace_back(kNoHitScore, "no_hit");
        texts.infoQueryOrder.push_back(queryId);
        ++texts.withoutSite;
    }
    // Pairs sort by score, then by text on equal scores.
    for (auto* byQuery : {&texts.siteTextsByQuery, &texts.shortTextsByQuery})
        for (auto& [queryId, list] : *byQuery) std::sort(list.begin(), list.end());
    texts.queryCount = static_cast<int>(results.querySequences.size());
    return texts;
}

std::string BlastHandOver(const std::string& queryId, const std::string& sequence) {
    // No line break follows the sequence.
    return ">" + queryId + "\r\n" + sequence;
}

bool WriteQueryInfo(const QueryTexts& texts, const std::vector<std::string>& order, const std::string& path) {
    std::string text;
    // An id in `order` that has no texts gets an empty short text.
    for (const std::string& queryId : order) text += queryId + "\t" + texts.ShortText(queryId) + "\n";
    if (WriteWholeFile(path, text)) return true;
    ReportWriteFailure(path);
    return false;
}

}  // namespace tallowby
