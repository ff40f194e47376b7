#include "genome/AnnotationChromosomes.h"

#include "genome/AnnotationScan.h"

namespace tallowby {

std::optional<std::set<std::string>> AnnotationChromosomeNames(const std::string& path, AnnotationType type) {
    const int chromColumn = type == AnnotationType::RefFlat ? 2 : 0;
    // No column holds a TAB, so no line is of this chromosome, and the search lists every name.
    ChromosomeSearchResult search = ScanChromosomeLines(path, chromColumn, "\t", [](std::string_view, uint64_t) {});
    if (search.outcome == SearchOutcome::ReadFailed) return std::nullopt;
    return std::set<std::string>(search.namesSeen.begin(), search.namesSeen.end());
}

}  // namespace tallowby
