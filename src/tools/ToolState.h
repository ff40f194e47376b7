#pragma once
// What the tools keep for the whole run: the chromosome lengths of every database read so far,
// and the expression values the viewer's expression picture draws. The session keeps one.

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace tallowby {

// (chromosome name, number of bases) in the order the database lists them.
using ChromosomeLengthList = std::vector<std::pair<std::string, int>>;

// Position on the site's chromosome (as the expression file writes it) -> value.
using ExpressionValues = std::map<int, int>;

struct ToolState {
    // Database path -> its chromosomes. Made once per database and never refreshed during the run.
    std::map<std::string, ChromosomeLengthList> chromListCache;
    ExpressionValues linearExpression;  // values of the linear expression file
    ExpressionValues fusionExpression;  // values of the fusion (back-splice) expression file
};


}  // namespace tallowby
