#pragma once
// Which chromosomes an annotation file has lines for, read without building a gene model. A plain
// file read this way is remembered (AnnotationScan.h), so the loads of its chromosomes that follow
// read only their own lines.
//
// Use: if (auto names = AnnotationChromosomeNames(path, type)) ... names->count(chrom) ...

#include "genome/AnnotationType.h"

#include <optional>
#include <set>
#include <string>

namespace tallowby {

// The chromosome names of the file (none for a file that is not there); nothing after the read
// error has been shown.
[[nodiscard]] std::optional<std::set<std::string>> AnnotationChromosomeNames(const std::string& path,
                                                                             AnnotationType type);

}  // namespace tallowby
