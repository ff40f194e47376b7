/*
 * Turns raw chromosome names and paths into message text. Each byte that is not part of a
 * printable UTF-8 character becomes "?", names are joined under a size cap, and a list is searched
 * for the chr-prefixed or mitochondrial alias of a name.
 */
#include "genome/ChromosomeNames.h"

namespace tallowby {

namespace {

constexpr size_t kNamesTextLimit = 4000;

bool IsMitochondrial(std::string_view name) { return name == "M" || name == "MT" || name == "chrM" || name == "chrMT"; }

std::string_view WithoutChrPrefix(std::string_view name) {
    // Only a name longer than "chr" loses the prefix, so "chr" itself stays whole.
    return name.size() > 3 && name.substr(0, 3) == "chr" ? name.substr(3) : name;
}

bool AreAliases(std::string_view a, std::string_view b) {
    // A name is never its own alias: identical names are a plain match, not a naming difference.
    if (a == b) return false;
    // Mitochondrial names pair only with each other: "chrM" and "MT" are aliases, while "M" and
    // "chrX" are not.
    if (IsMitochondrial(a) || IsMitochondrial(b)) return IsMitochondrial(a) && IsMitochondrial(b);
    bool aPrefixed = WithoutChrPrefix(a).size() != a.size();
    bool bPrefixed = WithoutChrPrefix(b).size() != b.size();
    // Exactly one side must carry the prefix: "chr1" and "1" match, but "chrchr1" and "chr1" do
    // not.
    return aPrefixed != bPrefixed && WithoutChrPrefix(a) == WithoutChrPrefix(b);
}

// Bytes of the valid UTF-8 sequence that starts text[at] and is no control character, or 0.
size_t PrintableSequenceLength(std::string_view text, size_t at) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    // In ASCII, only space up to "~" counts as printable; DEL and the C0 controls give 0.
    if (lead < 0x80) return lead >= 0x20 && lead != 0x7f ? 1 : 0;
    // The lead byte fixes the length. Continuation bytes, the overlong leads 0xc0 and 0xc1, and
    // 0xf5 and above give 0.
    size_t length = lead >= 0xc2 && lead <= 0xdf   ? 2
                    : lead >= 0xe0 && lead <= 0xef ? 3
                    : lead >= 0xf0 && lead <= 0xf4 ? 4
                                                   : 0;
    // A sequence cut off by the end of the text is refused rather than read past the end.
    if (length == 0 || at + length > text.size()) return 0;
    for (size_t i = 1; i < length; ++i)
        if ((byte(at + i) & 0xc0) != 0x80) return 0;
    // Reading at + 1 stays in range: length is at least 2 here and every continuation byte has
    // been checked.
    const unsigned char second = byte(at + 1);
    if (lead == 0xc2 && second < 0xa0) return 0;                                        // the C1 control characters
    if ((lead == 0xe0 && second < 0xa0) || (lead == 0xed && second >= 0xa0)) return 0;  // overlong, surrogates
    if ((lead == 0xf0 && second < 0x90) || (lead == 0xf4 && second >= 0x90)) return 0;  // overlong, beyond U+10FFFF
    return length;
}

}  // namespace

std::string PrintableText(std::string_view text) {
    std::string printable;
    printable.reserve(text.size());
    for (size_t at = 0; at < text.size();) {
        size_t length = PrintableSequenceLength(text, at);
        // Only the refused byte is replaced. The scan resumes at the next byte, where a stray
        // continuation byte is refused in turn.
        if (length == 0) {
            printable += '?';
            ++at;
        } else {
            printable.append(text.substr(at, length));
            at += length;
        }
    }
    return printable;
}

std::string NamesText(const std::vector<std::string>& names, std::string_view prefix, std::string_view suffix) {
    std::string text;
    for (const std::string& raw : names) {
        std::string name = PrintableText(raw);
        // The check counts only what would be appended. The final "..." can take the text up to 3
        // characters past the limit, and a first name that does not fit yields just "...".
        if (text.size() + prefix.size() + name.size() + suffix.size() > kNamesTextLimit) return text + "...";
        text.append(prefix).append(name).append(suffix);
    }
    return text;
}

std::optional<std::string> FindChromosomeAlias(const std::string& chrom, const std::vector<std::string>& names) {
    for (const std::string& name : names)
        if (AreAliases(chrom, name)) return name;
    return std::nullopt;
}

}  // namespace tallowby
