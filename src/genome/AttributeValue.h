#pragma once
// Values of the attribute column (column 8) of GFF3 and GTF lines.
//
// GFF3: "ID=gene:ENSG01;Name=X". The key includes its "=" and matches only at the start of the
// text or after ";" (blanks between them are passed over); the value runs to the next ";" (a ":" is
// part of it, as in Ensembl's "transcript:ENST..."). A value may list several, separated by ","
// (Parent=T1,T2): ForEachListedValue hands them out one by one.
// GTF: gene_id "ENSG01"; transcript_id "ENST01";. The key has no "=" and matches whole keys only
// ("gene_id" does not match gene_id_version); blanks and double quotes are skipped in the value,
// which runs to the next ";" or ":".
// In both, the first key match that is followed by at least one character wins; a key that does not
// occur gives an empty value.

#include <string>
#include <string_view>

namespace tallowby {

enum class AttributeDialect { Gff3, Gtf };

// Writes the value into out (reused by callers that read many lines).
void AttributeValueInto(std::string_view attributes, std::string_view key, AttributeDialect dialect, std::string& out);

// The GTF value of key as a view into attributes, without copying, when the value is written plainly
// (no blank or quote inside it): true with the value ("" when the key does not occur). False when
// the value must be put together by AttributeValueInto. Lines of a big file read this way first.
// segmentEnd, when given, receives where the value's segment ends (the offset of its ";" or ":", or
// the text's size), or the text's size when the key does not occur.
[[nodiscard]] bool GtfAttributeView(std::string_view attributes, std::string_view key, std::string_view& value,
                                    size_t* segmentEnd = nullptr);

// Calls use(value) for each non-empty value of a comma-separated list, in order.
template <typename Use>
void ForEachListedValue(std::string_view list, Use use) {
    while (!list.empty()) {
        size_t comma = list.find(',');
        std::string_view value = list.substr(0, comma);
        if (!value.empty()) use(value);
        if (comma == std::string_view::npos) break;
        list.remove_prefix(comma + 1);
    }
}

[[nodiscard]] std::string AttributeValue(std::string_view attributes, std::string_view key, AttributeDialect dialect);

}  // namespace tallowby
