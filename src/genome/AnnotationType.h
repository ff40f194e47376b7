#pragma once
// The three annotation file formats, and their names as the forms and the command line spell them.

#include <optional>
#include <string_view>

namespace tallowby {

enum class AnnotationType { Gff3, Gtf, RefFlat };

// "gff3", "gtf" or "refFlat" (exact, case kept); nothing for any other text.
[[nodiscard]] std::optional<AnnotationType> ParseAnnotationType(std::string_view name);
[[nodiscard]] const char* AnnotationTypeName(AnnotationType type);

}  // namespace tallowby
