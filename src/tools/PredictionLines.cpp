/*
 * Helpers the prediction readers share. Fields are found by walking tabs from the start of the
 * line on every call. FindCircCategories remembers the header's category column for the lines
 * after it. SkippedPredictionText turns the three skip tallies into one sentence, which
 * ReportSkippedPredictionLines puts on the status line.
 */
#include "tools/PredictionLines.h"

#include "base/Messages.h"
#include "base/Text.h"
#include "genome/ChromosomeNames.h"

#include <charconv>
#include <cmath>
#include <vector>

namespace tallowby {

std::optional<std::string_view> PredictionField(std::string_view line, size_t index) {
    // Each call rescans from the line's start, so a loop over every field walks the line once per
    // field.
    for (size_t i = 0; i < index; ++i) {
        size_t tab = line.find('\t');
        if (tab == std::string_view::npos) return std::nullopt;
        line.remove_prefix(tab + 1);
    }
    // The last field runs to the end of the line, so an empty line has one empty field, as
    // FieldCount says.
    return line.substr(0, line.find('\t'));
}

size_t FieldCount(std::string_view line) {
    size_t count = 1;
    // "a\tb\t" counts 3 fields, the last one empty.
    for (char c : line) count += c == '\t';
    return count;
}

std::optional<double> ReadCount(std::string_view text) {
    // The leading-digit test rules out a sign, ".5", "inf" and "nan" before from_chars runs;
    // from_chars must then use every character, though an exponent such as "1e3" (1000) passes.
    if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
    double value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<char> StrandOf(std::string_view text) {
    if (text == "+" || text == "-" || text == ".") return text.front();
    return std::nullopt;
}

bool FindCircCategories::LearnHeader(std::string_view line) {
    // A header with no "category" column still returns true and leaves column_ unchanged; if the
    // name repeats, the last one counts.
    if (!line.starts_with("# chrom\t") && !line.starts_with("#chrom\t")) return false;
    for (size_t index = 0;; ++index) {
        std::optional<std::string_view> name = PredictionField(line, index);
        if (!name) break;
        if (*name == "category") column_ = index;
    }
    return true;
}

bool FindCircCategories::IsLinear(std::string_view line) const {
    std::optional<std::string_view> category;
    if (column_) {
        // A line too short for the named column counts as not linear.
        category = PredictionField(line, *column_);
    } else {
        size_t tab = line.rfind('\t');
        if (tab != std::string_view::npos) category = line.substr(tab + 1);
    }
    if (!category) return false;
    bool linear = false, circular = false;
    // Words are split on commas: "LINEAR,CANONICAL" is linear, while "CIRCULAR,LINEAR" is not.
    for (std::string_view rest = *category; !rest.empty();) {
        size_t comma = rest.find(',');
        std::string_view word = rest.substr(0, comma);
        linear = linear || word == "LINEAR";
        circular = circular || word == "CIRCULAR";
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
    }
    return linear && !circular;
}

namespace {

std::string Counted(size_t count, const char* one, const char* many) {
    return Format("%zu %s", count, count == 1 ? one : many);
}

}  // namespace

std::string SkippedPredictionText(const PredictionSkips& skips, const std::string& path) {
    const size_t count = skips.Count();
    if (count == 0) return "";
    uint64_t first = UINT64_MAX;
    // The earliest first line over all three kinds.
    for (const SkippedLines* kind : {&skips.malformed, &skips.linear, &skips.comments})
        if (kind->count && kind->firstLine < first) first = kind->firstLine;
    const std::string file = PrintableText(path);
    // Here only malformed lines were skipped.
    if (count == skips.malformed.count)
        return Format("Skipped %zu malformed lines of %s (first: line %llu).", count, file.c_str(),
                      static_cast<unsigned long long>(first));
    std::vector<std::string> kinds;
    if (skips.malformed.count) kinds.push_back(Format("%zu malformed", skips.malformed.count));
    if (skips.linear.count) kinds.push_back(Counted(skips.linear.count, "linear junction", "linear junctions"));
    if (skips.comments.count) kinds.push_back(Counted(skips.comments.count, "comment line", "comment lines"));
    std::string list;
    // Joins the parts as "3 malformed, 28 linear junctions, 1 comment line".
    for (const std::string& kind : kinds) list += (list.empty() ? "" : ", ") + kind;
    return Format("Skipped %s of %s (first: line %llu): %s.", Counted(count, "line", "lines").c_str(), file.c_str(),
                  static_cast<unsigned long long>(first), list.c_str());
}

void ReportSkippedPredictionLines(const PredictionSkips& skips, const std::string& path) {
    const std::string text = SkippedPredictionText(skips, path);
    // Nothing is shown when no line was skipped.
    if (!text.empty()) SetStatusText(text);
}

}  // namespace tallowby
