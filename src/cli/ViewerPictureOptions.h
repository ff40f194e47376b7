#pragma once
// The picture files of the subcommands that write a viewer window: --bmp (the viewer's own export)
// and --png (the same pixels as PNG), either or both.
//
// Use: AddViewerPictureOptions(*sub, options.bmp, options.png, PictureNeed::Required);

#include <CLI/CLI.hpp>

#include <string>

namespace tallowby {

enum class PictureNeed { Required, Optional };

// Adds --bmp and --png (paths made absolute) in one group; with Required, at least one must be given.
// The group, so that other options can exclude it.
CLI::Option_group* AddViewerPictureOptions(CLI::App& sub, std::string& bmp, std::string& png, PictureNeed need,
                                           const std::string& what = "The picture");

}  // namespace tallowby
