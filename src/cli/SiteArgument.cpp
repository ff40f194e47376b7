#include "cli/SiteArgument.h"

#include "base/Messages.h"
#include "base/Text.h"

namespace tallowby {

bool SplitSiteArgument(const std::string& text, std::string& chrom, std::string& start, std::string& end) {
    size_t colon = text.rfind(':');
    // A sign right after the colon belongs to the start ("HIPK3:-5-10"), so that the start check
    // can say what is wrong with it.
    size_t from = colon == std::string::npos ? colon : colon + 1 + (text.compare(colon + 1, 1, "-") == 0 ? 1 : 0);
    size_t dash = colon == std::string::npos ? std::string::npos : text.find('-', from);
    if (dash == std::string::npos) {
        ShowError(Format("The site %s should read CHROM:START-END.", text.c_str()));
        return false;
    }
    chrom = text.substr(0, colon);
    start = text.substr(colon + 1, dash - colon - 1);
    end = text.substr(dash + 1);
    return true;
}

}  // namespace tallowby
