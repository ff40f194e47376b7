#pragma once
// --isoforms of the drawing subcommands: "all" (every entry of the site, in key order) or entry
// names in the order to draw them, comma-separated, exactly as the chooser lists them.

#include <map>
#include <string>
#include <vector>

namespace tallowby {

// The entries to draw; false after an error naming an entry the site does not have.
[[nodiscard]] bool ChosenEntries(const std::string& isoforms, const std::map<std::string, std::string>& entries,
                                 std::vector<std::string>& chosen);

}  // namespace tallowby
