#pragma once
// What the readers of prediction files share: TAB-separated fields, numbers and strands as the
// prediction programs write them, find_circ's category column, and the one message that says which
// lines a reading skipped.

#include "genome/ReadProblems.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tallowby {

// The field `index` (from 0) of a TAB-separated line; nothing when the line has fewer fields.
[[nodiscard]] std::optional<std::string_view> PredictionField(std::string_view line, size_t index);
[[nodiscard]] size_t FieldCount(std::string_view line);

// A read count: a decimal number from 0, whole ("12") or not ("2.000", CIRIquant's); nothing for
// any other text ("", ".", "-1", "nan", "12 reads").
[[nodiscard]] std::optional<double> ReadCount(std::string_view text);

// "+", "-" or "." (unknown) as that character; nothing for any other text.
[[nodiscard]] std::optional<char> StrandOf(std::string_view text);

// find_circ's category column: the one its "# chrom" header names "category", else the last one.
class FindCircCategories {
public:
    // Whether the line is find_circ's column header ("# chrom\t..."); if so its columns are learnt.
    bool LearnHeader(std::string_view line);
    // The line's category lists LINEAR and not CIRCULAR: a linear splice junction, no circRNA.
    [[nodiscard]] bool IsLinear(std::string_view line) const;

private:
    std::optional<size_t> column_;
};

// The lines a reading of a prediction file passed over, by why.
struct PredictionSkips {
    SkippedLines malformed;  // without the columns or values their tool writes
    SkippedLines linear;     // find_circ's linear junctions
    SkippedLines comments;   // "#" lines other than a known header
    [[nodiscard]] size_t Count() const { return malformed.count + linear.count + comments.count; }
};

// "" when nothing was skipped; "Skipped N malformed lines of FILE (first: line L)." when only
// malformed lines were; otherwise "Skipped N lines of FILE (first: line L): ..." with the count of
// each kind ("3 malformed, 28 linear junctions, 1 comment line").
[[nodiscard]] std::string SkippedPredictionText(const PredictionSkips& skips, const std::string& path);

// Says SkippedPredictionText once, on the status line (the CLI's stderr); nothing when it is "".
void ReportSkippedPredictionLines(const PredictionSkips& skips, const std::string& path);

}  // namespace tallowby
