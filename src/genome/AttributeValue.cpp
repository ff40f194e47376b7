#include "genome/AttributeValue.h"

namespace tallowby {

namespace {

bool EndsValue(char c, AttributeDialect dialect) { return c == ';' || (c == ':' && dialect == AttributeDialect::Gtf); }

bool Skipped(char c, AttributeDialect dialect) { return dialect == AttributeDialect::Gtf && (c == ' ' || c == '"'); }

// Whether the segment (text between two value ends) starts with the key, after blanks; a GTF key
// must end there too, at a blank or the value's quote. The segment is left holding what follows.
bool StartsWithKey(std::string_view& segment, std::string_view key, AttributeDialect dialect) {
    size_t at = segment.find_first_not_of(" \t");
    if (at == std::string_view::npos || segment.substr(at, key.size()) != key) return false;
    segment.remove_prefix(at + key.size());
    if (dialect == AttributeDialect::Gff3 || segment.empty()) return true;
    return segment.front() == ' ' || segment.front() == '\t' || segment.front() == '"';
}

// The value when the segment starts with the key and goes on after it, skipped characters left out.
bool ValueOfSegment(std::string_view segment, std::string_view key, AttributeDialect dialect, std::string& out) {
    if (!StartsWithKey(segment, key, dialect)) return false;
    out.clear();
    for (char c : segment)
        if (!Skipped(c, dialect)) out += c;
    return !out.empty();
}

}  // namespace

void AttributeValueInto(std::string_view attributes, std::string_view key, AttributeDialect dialect, std::string& out) {
    out.clear();
    size_t begin = 0;
    while (begin <= attributes.size()) {
        size_t end = begin;
        while (end < attributes.size() && !EndsValue(attributes[end], dialect)) ++end;
        if (ValueOfSegment(attributes.substr(begin, end - begin), key, dialect, out)) return;
        begin = end + 1;
    }
    out.clear();
}

bool GtfAttributeView(std::string_view attributes, std::string_view key, std::string_view& value, size_t* segmentEnd) {
    constexpr AttributeDialect kGtf = AttributeDialect::Gtf;
    // Finding the key's text first skips the segments that cannot hold it. An occurrence counts
    // where AttributeValueInto would look: at the start of a segment (after blanks), followed by a
    // blank or a quote, or ending the segment.
    for (size_t from = 0;;) {
        const size_t at = attributes.find(key, from);
        if (at == std::string_view::npos) break;
        from = at + 1;
        size_t segmentStart = at;
        while (segmentStart > 0 && (attributes[segmentStart - 1] == ' ' || attributes[segmentStart - 1] == '\t'))
            --segmentStart;
        if (segmentStart > 0 && !EndsValue(attributes[segmentStart - 1], kGtf)) continue;
        const size_t rest = at + key.size();
        size_t end = rest;
        while (end < attributes.size() && !EndsValue(attributes[end], kGtf)) ++end;
        std::string_view after = attributes.substr(rest, end - rest);
        if (!after.empty() && after.front() != ' ' && after.front() != '\t' && after.front() != '"') continue;
        size_t first = 0;
        while (first < after.size() && Skipped(after[first], kGtf)) ++first;
        size_t last = first;
        while (last < after.size() && !Skipped(after[last], kGtf)) ++last;
        for (size_t more = last; more < after.size(); ++more)
            if (!Skipped(after[more], kGtf)) return false;  // more than one piece: put together by a copy
        if (last > first) {
            value = after.substr(first, last - first);
            if (segmentEnd) *segmentEnd = end;
            return true;
        }
        from = end;  // an empty value: the search goes on after its segment
    }
    value = {};
    if (segmentEnd) *segmentEnd = attributes.size();
    return true;
}

std::string AttributeValue(std::string_view attributes, std::string_view key, AttributeDialect dialect) {
    std::string value;
    AttributeValueInto(attributes, key, dialect, value);
    return value;
}

}  // namespace tallowby
