/*
 * Cuts typed site text into chromosome, start and end with a small scanner. ParseSiteText reads a
 * whole site from the chromosome field, and SplitStartText reads start and end from the start
 * field. Both give nothing, rather than partial fields, when a part is missing.
 */
#include "site/SiteText.h"

namespace tallowby {

namespace {
bool IsSiteSeparator(char c) { return c == '\t' || c == ' ' || c == '-' || c == '_' || c == ':' || c == '.'; }
bool IsStartSeparator(char c) { return c == '\t' || c == '-' || c == '_'; }
}  // namespace

std::optional<SiteFields> ParseSiteText(const std::string& text, LaterSeparators later) {
    SiteFields fields;
    char first = 0, second = 0;
    // State 0 fills chrom, 1 fills start, 2 fills end and 3 stops. With EndTheScan,
    // "chr1:100..200" meets its second '.' in state 2 and ends with an empty end, giving nothing;
    // with Skip, it reads end 200.
    int state = 0;
    for (char c : text) {
        bool separator = IsSiteSeparator(c);
        if (state == 0) {
            if (separator)
                first = c, state = 1;
            else
                fields.chrom += c;
        } else if (state == 1) {
            if (separator)
                second = c, state = 2;
            else
                fields.start += c;
        } else if (state == 2) {
            if (!separator)
                fields.end += c;
            else if (later == LaterSeparators::EndTheScan)
                state = 3;
        } else {
            break;
        }
    }
    if (fields.chrom.empty() || fields.start.empty() || fields.end.empty()) return std::nullopt;
    bool sameSeparator = first == second && first != ':' && first != '.';
    bool colonThenDot = first == ':' && second == '.';
    if (!sameSeparator && !colonThenDot) return std::nullopt;
    return fields;
}

std::optional<std::pair<std::string, std::string>> SplitStartText(const std::string& text) {
    std::string before, after;
    bool separated = false;
    // Every separator is dropped, so "100-200-300" splits into "100" and "200300".
    for (char c : text) {
        if (IsStartSeparator(c))
            separated = true;
        else
            (separated ? after : before) += c;
    }
    if (!separated || before.empty() || after.empty()) return std::nullopt;
    return std::make_pair(before, after);
}

}  // namespace tallowby
