#pragma once
// A circRNA table (circles.tsv) read back: its header and rows as written, for the form's list and
// for choosing the junctions to draw. The columns are found by their header names, so that a table
// with columns added later still reads.
//
// Use: std::optional<CircleTableText> table = ReadCircleTable(path);
//      for (size_t row : RowsByReads(*table)) ... table->rows[row][table->Column("circ_id")]

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tallowby {

struct CircleTableText {
    std::vector<std::string> header;
    std::vector<std::vector<std::string>> rows;  // each as long as the header

    // The index of the named column, or npos.
    [[nodiscard]] size_t Column(std::string_view name) const;
    // The row's field of the named column ("" when the table lacks it).
    [[nodiscard]] const std::string& Field(size_t row, std::string_view name) const;
};

// Nothing, after a message naming the file, when it cannot be read or has no circ_id header.
[[nodiscard]] std::optional<CircleTableText> ReadCircleTable(const std::string& path);

// The reads of a row as a number; nothing for "." (the prediction gave none).
[[nodiscard]] std::optional<double> RowReads(const CircleTableText& table, size_t row);

// Row indexes, most reads first; rows without reads last; ties in the table's order.
[[nodiscard]] std::vector<size_t> RowsByReads(const CircleTableText& table);

}  // namespace tallowby
