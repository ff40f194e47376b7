/*
 * Adds the picture options that drawing subcommands share and carries their values into a run:
 * --format goes through a function option into a PictureChoice, --dpi straight into it, --mature
 * into PictureOptions. ApplyPictureOptions copies them into the session's formats once the format
 * files are adopted, and PrintPictures reports the files R wrote for a PDF path.
 */
#include "cli/PictureOptions.h"

#include "site/PictureSettings.h"

#include <iostream>

namespace tallowby {

namespace {

// A function option rather than a stored value: a name ParsePictureFormat does not know keeps the
// format already chosen, after the callers' IsMember or CircosFormat check has had its say.
CLI::Option* AddFormatOption(CLI::App& sub, PictureChoice& choice, const std::string& help) {
    return sub.add_option_function<std::string>(
        "--format",
        [&choice](const std::string& name) { choice.format = ParsePictureFormat(name).value_or(choice.format); }, help);
}

void AddDpiOption(CLI::App& sub, PictureChoice& choice, const std::string& help) {
    sub.add_option("--dpi", choice.dpi, help)->check(CLI::Range(kMinPictureDpi, kMaxPictureDpi));
}

CLI::Validator CircosFormat() {
    return CLI::Validator(
        [](std::string& value) -> std::string {
            std::optional<PictureFormat> format = ParsePictureFormat(value);
            // PDF gets its own message as a format the program knows but circos cannot write; any
            // name ParsePictureFormat does not know gets the general one.
            if (format == PictureFormat::Pdf)
                return "circos draws the distribution picture as PNG or SVG only, not PDF: choose --format png "
                       "or --format svg";
            if (!format) return "the picture format is png or svg, not " + value;
            return std::string();
        },
        "png|svg");
}

}  // namespace

void AddPictureOptions(CLI::App& sub, PictureOptions& options, bool withMature) {
    PictureChoice& choice = options.choice;
    AddFormatOption(sub, choice,
                    "Picture format: pdf (the default), svg, or png (one file per page beside the PDF's name)")
        ->check(CLI::IsMember({"pdf", "svg", "png"}, CLI::ignore_case));
    AddDpiOption(sub, choice, "Resolution of a PNG picture at its page size (default 300)");
    if (withMature)
        sub.add_flag("--mature", options.mature,
                     "Draw each circle as the circRNA it forms: exonic pieces at their length, inner introns as short "
                     "gaps");
}

void AddCircosPictureOptions(CLI::App& sub, PictureChoice& choice) {
    AddFormatOption(sub, choice, "The picture's file format: png (the default) or svg")->check(CircosFormat());
    AddDpiOption(sub, choice,
                 "PNG resolution: the circle is 10 inches across, so 300 (the default) gives 3000 x 3000 pixels");
}

void ApplyPictureOptions(const PictureOptions& options, DrawingFormats& formats) {
    formats.picture = options.choice;
    // --mature only turns mature drawing on; without it the adopted circle format's own setting
    // stays.
    if (options.mature) formats.circle.circleMature = 1;
}

void PrintPictures(const std::string& pdf, PictureFormat format) {
    // WrittenPictures gives the files written for the PDF's name in this format, for PNG one per
    // page, each printed as its own result line.
    for (const std::string& picture : WrittenPictures(pdf, format))
        std::cout << PictureFormatName(format) << '\t' << picture << '\n';
}

}  // namespace tallowby
