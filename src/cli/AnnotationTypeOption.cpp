/*
 * Registers --type, which CLI11 checks against three names, and parses the value straight into the
 * caller's AnnotationType.
 */
#include "cli/AnnotationTypeOption.h"

namespace tallowby {

CLI::Option* AddAnnotationTypeOption(CLI::App& sub, AnnotationType& type, const std::string& description) {
    return sub
        .add_option_function<std::string>(
            "--type", [&type](const std::string& name) { type = ParseAnnotationType(name).value_or(type); },
            description)
        ->check(CLI::IsMember({"gff3", "gtf", "refFlat"}));
}

}  // namespace tallowby
