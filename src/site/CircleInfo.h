#pragma once
// The site folder the R scripts draw from: output/R_result/<chrom>_<start>_<end>/ with one
// structure file per drawn entry (or no_gene) and info.txt naming them in draw order.

#include "site/CircleSet.h"

#include <set>
#include <string>
#include <vector>

namespace tallowby {

// The site folder of a site, without a trailing '/'.
[[nodiscard]] std::string SiteFolder(const SiteRange& site);

// The file name an entry is written under: its own name when that can be a file name; otherwise
// (over 200 bytes, or holding '/') its first isoform's name with "&+N" for the N further isoforms,
// '/' made '_', and "~2", "~3"... when that name is already taken in this folder.
[[nodiscard]] std::string EntryFileName(const std::string& entry, const std::set<std::string>& taken);

// One file of a site folder: its name in the folder and its whole text.
struct CircleInfoFile {
    std::string name;
    std::string text;
};

// The files of the set's site folder, in the order they are written: each drawn entry's structure
// file (or no_gene), then info.txt, which names them.
[[nodiscard]] std::vector<CircleInfoFile> CircleInfoFiles(const CircleSet& circles);

// Writes the site folder of the set: each drawn entry's structure file and info.txt. Every file is
// written whole or not at all; one that cannot be written is reported ("Failed to write ...") and
// stops the writing: false.
[[nodiscard]] bool WriteCircleInfo(const CircleSet& circles);

}  // namespace tallowby
