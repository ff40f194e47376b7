/*
 * Reads circles.tsv back as plain strings. The first non-blank line is the header and every later
 * line becomes a row cut or padded to its width. Columns are looked up by header name on every
 * access, so Field and RowReads work regardless of column order. RowsByReads orders row indexes by
 * the parsed reads column for the form's list and for choosing rows to draw.
 */
#include "tools/CircleTableRows.h"

#include "base/Messages.h"
#include "base/Text.h"
#include "genome/ChromosomeNames.h"
#include "genome/LineReader.h"
#include "genome/ReadProblems.h"

#include <algorithm>
#include <charconv>

namespace tallowby {

size_t CircleTableText::Column(std::string_view name) const {
    auto found = std::find(header.begin(), header.end(), name);
    return found == header.end() ? std::string::npos : static_cast<size_t>(found - header.begin());
}

const std::string& CircleTableText::Field(size_t row, std::string_view name) const {
    // A static empty string lets a missing column still return a reference that stays valid.
    static const std::string none;
    const size_t column = Column(name);
    // rows.at throws std::out_of_range for a row index past the table.
    return column == std::string::npos ? none : rows.at(row).at(column);
}

std::optional<CircleTableText> ReadCircleTable(const std::string& path) {
    LineReader lines;
    if (!lines.Open(path)) {
        ReportUnreadableFile(path, lines.Source());
        return std::nullopt;
    }
    CircleTableText table;
    for (std::string_view line; lines.Next(line);) {
        // Blank lines are skipped everywhere, including before the header.
        if (line.empty()) continue;
        std::vector<std::string> fields = SplitText(std::string(line), '\t');
        if (table.header.empty()) {
            table.header = std::move(fields);
            continue;
        }
        // Short lines are padded with "" and long ones cut to the header's width, so Field's
        // at(column) stays in range for every row.
        fields.resize(table.header.size());
        table.rows.push_back(std::move(fields));
    }
    if (!CheckReadWhole(path, lines.Source())) return std::nullopt;
    // An empty file also ends here, since its header stays empty and no column is found.
    if (table.Column("circ_id") == std::string::npos) {
        ShowError(
            Format("%s is no circRNA table: its first line names no circ_id column.", PrintableText(path).c_str()));
        return std::nullopt;
    }
    return table;
}

std::optional<double> RowReads(const CircleTableText& table, size_t row) {
    const std::string& text = table.Field(row, "reads");
    double value = 0;
    // "." or an empty field fails to parse and gives nothing; "3.5" gives 3.5. Trailing text such
    // as "3x" is rejected.
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::vector<size_t> RowsByReads(const CircleTableText& table) {
    std::vector<size_t> order(table.rows.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::vector<std::optional<double>> reads(order.size());
    for (size_t i = 0; i < order.size(); ++i) reads[i] = RowReads(table, i);
    std::stable_sort(order.begin(), order.end(), [&reads](size_t a, size_t b) {
        // Rows with reads come before rows without, and two rows without compare equal. Stable
        // sorting then keeps table order for ties. For example, reads {., 4, 9, 4} give the order
        // 2, 1, 3, 0.
        if (!reads[b]) return reads[a].has_value();
        return reads[a] && *reads[a] > *reads[b];
    });
    return order;
}

}  // namespace tallowby
