#pragma once
// The result window's Info page: per query, where its sites are (a long text for the page, a short
// one for query_info.txt), the order the queries are listed in, and the summary line.
//
// Use: QueryTexts texts = BuildQueryTexts(results); ... texts.SummaryLine() ... WriteQueryInfo(texts, ...)

#include "align/SequenceResults.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace tallowby {

struct QueryTexts {
    // query id -> (score, text), sorted by score, then text: linear sites first (best mean bit score
    // first), then circle sites (lowest first); "No hit" alone.
    std::map<std::string, std::vector<std::pair<float, std::string>>> siteTextsByQuery;
    std::map<std::string, std::vector<std::pair<float, std::string>>> shortTextsByQuery;
    std::vector<std::string> infoQueryOrder;  // circle queries, then linear ones, then those without sites
    int queryCount = 0;                       // queries searched
    int withCircle = 0, withLinearOnly = 0, withoutSite = 0;

    // The site texts of a query, joined.
    [[nodiscard]] std::string SiteText(const std::string& queryId) const;
    // "circle:chr1:999..2050;linear:...;" or "no_hit".
    [[nodiscard]] std::string ShortText(const std::string& queryId) const;
    [[nodiscard]] std::string SummaryLine() const;
};

[[nodiscard]] QueryTexts BuildQueryTexts(const SequenceResults& results);

// The text the Blast form is handed for a query: ">ID" CR LF and its sequence.
[[nodiscard]] std::string BlastHandOver(const std::string& queryId, const std::string& sequence);

// output/blast_result/query_info.txt: a line "ID<TAB>short text" per query, in `order`. False after
// "Failed to write %s.".
[[nodiscard]] bool WriteQueryInfo(const QueryTexts& texts, const std::vector<std::string>& order,
                                  const std::string& path);

}  // namespace tallowby
