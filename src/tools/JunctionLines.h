#pragma once
// One line of a prediction file read as its program writes it. Each program's reader stands in a
// file of its own:
//
//   find_circ     BED6 and more (sites.bed, splice_sites.bed): chromosome, start, end as BED,
//                 reads in column 5, strand in column 6; a "# chrom" header names the category column
//                 (else it is the last), and a category listing LINEAR and not CIRCULAR is a linear
//                 splice junction
//   CIRI          CIRI2's table after its "circRNA_ID" header: chromosome in column 2, 1-based start
//                 in column 3, end in column 4, reads in column 5, strand in column 11
//   CIRCexplorer  circularRNA_known.txt of CIRCexplorer2 and the first release's layout: BED columns
//                 1-3 and 6, reads in column 13
//   CIRIquant     its GTF: "circRNA" lines, 1-based start and end, strand, reads in the bsj attribute
//   bed           BED3 to BED12: strand in column 6 and the score in column 5 as the reads, when given
//
// Columns are TAB-separated. Lines starting with "#" are comments (find_circ's header aside), and
// BED's "track" and "browser" lines are headers.

#include "site/PredictedJunction.h"
#include "tools/PredictedCircles.h"
#include "tools/PredictionLines.h"

#include <string_view>

namespace tallowby {

enum class LineKind {
    Junction,   // the junction was read
    Header,     // a header line of the format
    Comment,    // a "#" line
    Linear,     // a linear splice junction (find_circ)
    Malformed,  // without the columns or values the program writes
};

// Each reader fills junction for a Junction line; for other lines it may leave anything in it.
[[nodiscard]] LineKind ReadFindCircLine(std::string_view line, FindCircCategories& categories,
                                        PredictedJunction& junction);
[[nodiscard]] LineKind ReadCiriLine(std::string_view line, PredictedJunction& junction);
[[nodiscard]] LineKind ReadCircExplorerLine(std::string_view line, PredictedJunction& junction);
[[nodiscard]] LineKind ReadCiriQuantLine(std::string_view line, PredictedJunction& junction);
[[nodiscard]] LineKind ReadBedLine(std::string_view line, PredictedJunction& junction);

// The reader of a tool's lines, with what it learns from the lines before.
class JunctionLines {
public:
    explicit JunctionLines(PredictTool tool) : tool_(tool) {}
    [[nodiscard]] LineKind Read(std::string_view line, PredictedJunction& junction);

private:
    PredictTool tool_;
    FindCircCategories categories_;
};

// Where a tabular format holds a junction's columns (from 0), and whether its start is 1-based.
struct JunctionColumns {
    size_t chrom, start, end, reads, strand;
    int firstBase;
};
// A junction read from those columns: Malformed when one is missing or holds no fitting value.
[[nodiscard]] LineKind ReadJunctionColumns(std::string_view line, const JunctionColumns& columns,
                                           PredictedJunction& junction);

// Shared by the readers: chromosome, start and end from their fields; false when the chromosome is
// empty, a coordinate is no whole number in range, or the junction is empty or reversed. A 1-based
// start (firstBase 1) is made 0-based.
[[nodiscard]] bool ReadJunctionPlace(std::string_view chrom, std::string_view start, std::string_view end,
                                     int firstBase, PredictedJunction& junction);

}  // namespace tallowby
