#pragma once
// Count matrices across samples: the read evidence tables of several samples (`seq --table`, one per
// sample) merged into one row per circRNA and one column per sample, as DESeq2 and edgeR take them.
//
// A row is one exact junction (chromosome, start, end, strand): junctions a base apart stay two
// rows, never merged on a guess. Rows stand in the circRNA table's order (chromosome by byte order,
// then start, end, strand). A row's gene is that of the first table (in the order given) that lists
// it. A sample is named by its table's file name without its extension: S1.tsv and S1.tsv.gz are
// both S1 (".gz" goes first, then the last extension).
//
// Three files, each a header line `circ_id chrom start end strand gene SAMPLE...` and the rows:
//   PREFIX.bsj.tsv    back-splice reads, a whole number, 0 where the sample lacks the circRNA
//   PREFIX.fsj.tsv    linear reads over the junction, likewise
//   PREFIX.ratio.tsv  2*bsj / (2*bsj + fsj) from the sample's own counts; NA when both are 0 or the
//                     sample lacks the circRNA
// written whole or not at all: a failed run leaves the files of an earlier run as they were.
//
// Use: std::optional<CountMatrix> matrix = MergeEvidenceTables(paths);
//      std::optional<CountMatrixFiles> files = WriteCountMatrices(paths, "out/counts");

#include "tools/PredictedJunctions.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tallowby {

// One sample's counts of a circRNA.
struct SampleCounts {
    uint64_t bsj = 0, fsj = 0;
    bool listed = false;  // the sample's table has the circRNA
};

struct CountRow {
    std::string gene;
    std::vector<SampleCounts> samples;  // in the order of CountMatrix::samples
};

struct JunctionOrder {
    bool operator()(const PredictedJunction& a, const PredictedJunction& b) const { return JunctionBefore(a, b); }
};

struct CountMatrix {
    std::vector<std::string> samples;
    std::map<PredictedJunction, CountRow, JunctionOrder> rows;
};

// The sample name a table's path gives: its file name without ".gz" and then without its last
// extension ("out/S1.tsv.gz" -> "S1"; "S1" -> "S1").
[[nodiscard]] std::string SampleName(const std::string& tablePath);

// The matrix of the tables, in the order given. Nothing after one message naming the file: two
// tables give one sample name, a name cannot be a column name, or a table is refused as
// ReadEvidenceTable refuses it.
[[nodiscard]] std::optional<CountMatrix> MergeEvidenceTables(const std::vector<std::string>& tablePaths);

enum class CountKind { Bsj, Fsj, Ratio };

// The text of one of the three files.
[[nodiscard]] std::string CountMatrixText(const CountMatrix& matrix, CountKind kind);

// 2*bsj / (2*bsj + fsj) as a decimal of up to six places ("0.5", "1", "0.000049"); "NA" when the
// sample lacks the circRNA or both counts are 0.
[[nodiscard]] std::string JunctionRatioText(const SampleCounts& counts);

struct CountMatrixFiles {
    std::string bsj, fsj, ratio;
};

// "PREFIX.bsj.tsv", "PREFIX.fsj.tsv", "PREFIX.ratio.tsv".
[[nodiscard]] CountMatrixFiles CountMatrixPaths(const std::string& prefix);

// Merges the tables and writes the three files (making the prefix's folder when it is missing).
// Nothing after a message; the status line then says how many circRNAs and samples were written.
[[nodiscard]] std::optional<CountMatrixFiles> WriteCountMatrices(const std::vector<std::string>& tablePaths,
                                                                 const std::string& prefix);

}  // namespace tallowby
