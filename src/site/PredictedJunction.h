#pragma once
// One back-splice junction of a prediction file, in the site convention of the gene model: start
// 0-based, end 1-based (the junction covers [start, end), as BED writes it), whatever convention
// the file uses.

#include <string>

namespace tallowby {

struct PredictedJunction {
    std::string chrom;
    int start = 0;
    int end = 0;
    char strand = '.';  // '+', '-' or '.' when the file gives none
    double reads = -1;  // the junction's reads as the file gives them; below 0 when it gives none

    [[nodiscard]] bool HasReads() const { return reads >= 0; }
};

}  // namespace tallowby
