#pragma once
// What every external command line the program runs is built with. Paths are passed inside double
// quotes; a path holding a double quote cannot be, so it is refused with an error before anything
// runs (the builders then return nothing). Each subsystem builds its own programs' command lines
// beside their callers (site/RCommandLine.h, align/BlastCommandLines.h, tools/CircosCommandLine.h).

#include <optional>
#include <string>

namespace tallowby {

// "\"path\"", or nothing after "The path %s should not contain a double quote.".
[[nodiscard]] std::optional<std::string> QuoteForCommand(const std::string& path);

// cp "source" "target": copies a file onto the file name target.
[[nodiscard]] std::optional<std::string> BuildCopyCommand(const std::string& source, const std::string& target);

}  // namespace tallowby
