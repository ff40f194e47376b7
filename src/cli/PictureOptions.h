#pragma once
// The picture options of every subcommand that draws with R: --format pdf|svg|png and --dpi N, and
// --mature where circles are drawn. A run draws PDF unless given --format; the choices hold for that
// run only, as the config form's do for a GUI run.
//
// Use: AddPictureOptions(*sub, options.picture, true);   ...   ApplyPictureOptions(options.picture, session.formats);
//      PrintPictures(pdf, session.formats.picture.format);

#include "formats/DrawingFormats.h"

#include <CLI/CLI.hpp>

#include <string>

namespace tallowby {

struct PictureOptions {
    PictureChoice choice;
    bool mature = false;
};

// Adds --format and --dpi, and --mature when withMature.
void AddPictureOptions(CLI::App& sub, PictureOptions& options, bool withMature);

// --format png|svg and --dpi for the circos picture: circos writes no PDF, so one is refused by name.
void AddCircosPictureOptions(CLI::App& sub, PictureChoice& choice);

// The options into the run's formats (after the format files were adopted).
void ApplyPictureOptions(const PictureOptions& options, DrawingFormats& formats);

// One result line per picture R wrote for `pdf`: "pdf<TAB>PATH", "svg<TAB>PATH"... (pages in order).
void PrintPictures(const std::string& pdf, PictureFormat format);

}  // namespace tallowby
