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

// Position on one chromosome (as an expression file writes it) -> value.
using ExpressionValues = std::map<int, int>;

}  // namespace tallowby
