#pragma once
// The Rscript command line every R drawing runs (paths quoted as base/CommandLines.h quotes them).

#include <optional>
#include <string>
#include <vector>

namespace tallowby {

// program  "arg1"  "arg2" ... (two blanks before each quoted argument).
[[nodiscard]] std::optional<std::string> BuildRscriptCommand(const std::string& program,
                                                             const std::vector<std::string>& arguments);

}  // namespace tallowby
