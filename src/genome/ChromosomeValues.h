#pragma once
// Plain values over the chromosomes of a genome, shared by the tools that compute them and the
// viewer that draws them.

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace tallowby {

// (chromosome name, number of bases) in the order the database lists them.
using ChromosomeLengthList = std::vector<std::pair<std::string, int>>;

// Positions first..last (1-based) of one chromosome sharing one expression value.
struct ExpressionRun {
    int last = 0;
    double value = 0;
    bool operator==(const ExpressionRun&) const = default;
};

// Expression values on one chromosome: first position -> its run. A line of position and value
// gives a run of one position, a bedGraph line one run for its whole span, so that a span of
// millions of bases costs one entry.
using ExpressionValues = std::map<int, ExpressionRun>;

// Gives positions first..last the value, as a later line of a file overrides an earlier one:
// the parts of earlier runs outside first..last keep theirs.
void AssignExpression(ExpressionValues& values, int first, int last, double value);

// The value at the position, 0 where no run holds it.
[[nodiscard]] double ExpressionAt(const ExpressionValues& values, int position);

}  // namespace tallowby
