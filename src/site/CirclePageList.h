#pragma once
// The work folder a many-page drawing hands to R: one folder per site that fits, named by its page
// number and laid out as the site folder of a single drawing, and the page list circle_pages.R
// reads (per page "draw FOLDER TITLE", or "note TITLE TEXT" for a site that does not fit).

#include "site/CircleSet.h"

#include <optional>
#include <string>
#include <vector>

namespace tallowby {

// The title of a page that is not drawn: the site as a single drawing's info file names it,
// chrom_start_end.
[[nodiscard]] std::string PageTitle(const SiteRange& site);

// What the page of a site whose `circles` circles take `circleFraction` of the radius each says.
[[nodiscard]] std::string DoesNotFitText(int circles, float circleFraction);

// Writes the page folders into workFolder (which exists) and the page list to listPath, a file of
// workFolder (R finds the page folders beside the list). Returns the note of each site: why it
// does not fit, or empty for a site that is drawn; nothing after "Failed to write ..." for a file
// that could not be written.
[[nodiscard]] std::optional<std::vector<std::string>> WriteCirclePageList(const std::vector<CircleSet>& sites,
                                                                          float circleFraction,
                                                                          const std::string& workFolder,
                                                                          const std::string& listPath);

}  // namespace tallowby
