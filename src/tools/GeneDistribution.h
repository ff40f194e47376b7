#pragma once
// Genes of an annotation file counted per 1 Mb bin, for the outer track of the distribution
// picture. Every bin a gene touches counts it once:
//
//   GFF3: lines typed exactly "gene", from column 4 - 1 to column 5
//   GTF: every line of a gene (gene_id), whatever its type; a gene's bins run from its first
//        line's start to the furthest end met, as long as its lines come in ascending order
//   refFlat: the first line of each gene name (column 1), txStart (column 5) to txEnd (column 6)

#include "genome/AnnotationType.h"
#include "tools/BinCounts.h"

#include <string>

namespace tallowby {

class LineReader;

// The bins genes are counted in: 1 Mb for the tables, finer for the picture of a small genome,
// whose second reading need not report the skipped lines again.
struct GeneBins {
    int size = kBinSize;
    bool reportSkipped = true;
    // When set, only bins of these chromosomes (name -> length) within their length are counted.
    const ChromosomeLengthMap* chromosomes = nullptr;
};

// Adds the file's genes to counts (plain or gzip-compressed). "#" and empty lines are passed over;
// lines without the columns counted, or whose start or end is no coordinate (or start > end), are
// skipped and counted once on the status line. False, with counts untouched, after a read error.
[[nodiscard]] bool CountGenes(const std::string& path, AnnotationType type, BinCounts& counts,
                              const GeneBins& bins = {});
// The same over lines already opened (an annotation text in memory); path names them in messages.
[[nodiscard]] bool CountGeneLines(LineReader& lines, const std::string& path, AnnotationType type, BinCounts& counts,
                                  const GeneBins& bins = {});

}  // namespace tallowby
