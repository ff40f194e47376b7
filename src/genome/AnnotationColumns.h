#pragma once
// Splitting an annotation line into its TAB-separated columns, and the numbers in them.

#include <array>
#include <climits>
#include <optional>
#include <string_view>

namespace tallowby {

// The first N columns; the last one holds the rest of the line (TABs included). Missing columns
// are empty.
template <size_t N>
std::array<std::string_view, N> SplitColumns(std::string_view line) {
    std::array<std::string_view, N> columns{};
    for (size_t i = 0; i + 1 < N; ++i) {
        size_t tab = line.find('\t');
        if (tab == std::string_view::npos) {
            columns[i] = line;
            return columns;
        }
        columns[i] = line.substr(0, tab);
        line = line.substr(tab + 1);
    }
    columns[N - 1] = line;
    return columns;
}

// Column index of a line without splitting the rest (empty when the line has fewer columns).
[[nodiscard]] std::string_view ColumnAt(std::string_view line, int index);

// A coordinate: a whole decimal number (digits only, nothing before or after them) from lowest to
// 2147483647. Nothing for any other text ("", "abc", "-1", "1e5", "3000000000"), and the line
// holding it is skipped.
[[nodiscard]] std::optional<int> Coordinate(std::string_view text, int lowest);

// "+" is the plus strand; any other text (including "-" and ".") is minus.
[[nodiscard]] inline bool PlusStrand(std::string_view text) { return text == "+"; }

}  // namespace tallowby
