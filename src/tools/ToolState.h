#pragma once
// What the tools keep for the whole run: the chromosome lengths of every database read so far,
// and the expression values the viewer's expression picture draws. The session keeps one.

#include "genome/ChromosomeValues.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace tallowby {

struct ToolState {
    // Database path -> its chromosomes. Made once per database and never refreshed during the run.
    std::map<std::string, ChromosomeLengthList> chromListCache;
    ExpressionValues linearExpression;  // values of the linear expression file
    ExpressionValues fusionExpression;  // values of the fusion (back-splice) expression file
};

}  // namespace tallowby
