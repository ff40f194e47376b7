/*
 * Maps each annotation format to its spelled name and back; parsing compares the text with each
 * format's name in turn, so both directions share one spelling.
 */
#include "genome/AnnotationType.h"

namespace tallowby {

std::optional<AnnotationType> ParseAnnotationType(std::string_view name) {
    for (AnnotationType type : {AnnotationType::Gff3, AnnotationType::Gtf, AnnotationType::RefFlat})
        if (name == AnnotationTypeName(type)) return type;
    return std::nullopt;
}

const char* AnnotationTypeName(AnnotationType type) {
    switch (type) {
        case AnnotationType::Gff3:
            return "gff3";
        case AnnotationType::Gtf:
            return "gtf";
        case AnnotationType::RefFlat:
            return "refFlat";
    }
    // Reached only by a value outside the three enumerators.
    return "";
}

}  // namespace tallowby
