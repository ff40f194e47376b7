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

std::string AttributeValue(std::string_view attributes, std::string_view key, AttributeDialect dialect) {
    std::string value;
    AttributeValueInto(attributes, key, dialect, value);
    return value;
}

}  // namespace tallowby
