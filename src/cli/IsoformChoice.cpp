/*
 * Turns the --isoforms text into the site entries to draw, checking each listed name against the
 * site's entry map.
 */
#include "cli/IsoformChoice.h"

#include "base/Messages.h"
#include "base/Text.h"

namespace tallowby {

bool ChosenEntries(const std::string& isoforms, const std::map<std::string, std::string>& entries,
                   std::vector<std::string>& chosen) {
    // Appends to chosen without clearing it; when a name is unknown, the names before it stay
    // appended.
    if (isoforms == "all") {
        for (const auto& entry : entries) chosen.push_back(entry.first);
        return true;
    }
    for (const std::string& name : SplitText(isoforms, ',')) {
        if (!entries.count(name)) {
            ShowError(Format("No isoform entry named %s at this site.", name.c_str()));
            return false;
        }
        chosen.push_back(name);
    }
    return true;
}

}  // namespace tallowby
