#pragma once
// The current site: what the user typed (chromosome, start and end texts) and the numbers read from
// it (start 0-based, end as in the annotation). The site forms and the sequence result pages write
// the session's; the site and tool operations take it as their input.

#include <string>

namespace tallowby {

struct CurrentSite {
    std::string siteChrom;
    std::string siteStartText;
    std::string siteEndText;
    int siteStart = 0;
    int siteEnd = 0;
};

}  // namespace tallowby
