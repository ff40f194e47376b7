#pragma once
// One sample's read evidence per circRNA, as `seq --table` writes it, read back for the count
// matrix: the junction, its gene and its back-splice (bsj) and linear (fsj) read counts. Columns are
// found by their header names, so that columns added later, or in another order, still read.
//
// A line that does not read as a row (too few fields, a position or count that is no whole number,
// a strand other than + - ., a circ_id that does not name the line's own junction) is skipped and
// counted. A table that lacks a needed column, or lists one circRNA twice, is refused.
//
// Use: std::optional<EvidenceTable> table = ReadEvidenceTable(path);
//      if (table) for (const EvidenceRow& row : table->rows) ...

#include "genome/ReadProblems.h"
#include "site/PredictedJunction.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tallowby {

struct EvidenceRow {
    PredictedJunction junction;  // chrom, 0-based start, end, strand (its reads are not used)
    std::string gene;
    uint64_t bsj = 0, fsj = 0;
};

struct EvidenceTable {
    std::vector<EvidenceRow> rows;  // in the file's order
    SkippedLines skipped;
};

// "CHROM:START1-END:STRAND" of the junction on its own strand: the circ_id the circRNA table and
// `seq --table` write.
[[nodiscard]] std::string EvidenceId(const PredictedJunction& junction);

// The columns a table needs, in the order `seq --table` writes them.
extern const char* const kEvidenceColumns[8];

// Nothing after one message naming the file: it cannot be read, lacks a needed column, or lists a
// circ_id twice. Skipped lines are said once on the status line.
[[nodiscard]] std::optional<EvidenceTable> ReadEvidenceTable(const std::string& path);

}  // namespace tallowby
