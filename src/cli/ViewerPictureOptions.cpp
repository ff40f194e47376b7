/*
 * Adds --bmp and --png to a subcommand in one option group, made absolute and, when asked, with
 * one or both required.
 */
#include "cli/ViewerPictureOptions.h"

#include "cli/CliCommands.h"

namespace tallowby {

CLI::Option_group* AddViewerPictureOptions(CLI::App& sub, std::string& bmp, std::string& png, PictureNeed need,
                                           const std::string& what) {
    CLI::Option_group* group = sub.add_option_group("pictures", what + ": --bmp, --png or both");
    group->add_option("--bmp", bmp, what + " as a BMP file")->transform(AbsolutePath());
    group->add_option("--png", png, what + " as a PNG file")->transform(AbsolutePath());
    // Between one and two of the group's options must be given; Optional adds no rule.
    if (need == PictureNeed::Required) group->require_option(1, 2);
    return group;
}

}  // namespace tallowby
