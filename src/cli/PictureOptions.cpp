#include "cli/PictureOptions.h"

#include "site/PictureSettings.h"

#include <iostream>

namespace tallowby {

void AddPictureOptions(CLI::App& sub, PictureOptions& options, bool withMature) {
    PictureChoice& choice = options.choice;
    sub.add_option_function<std::string>(
           "--format",
           [&choice](const std::string& name) { choice.format = ParsePictureFormat(name).value_or(choice.format); },
           "Picture format: pdf (the default), svg, or png (one file per page beside the PDF's name)")
        ->check(CLI::IsMember({"pdf", "svg", "png"}, CLI::ignore_case));
    sub.add_option("--dpi", choice.dpi, "Resolution of a PNG picture at its page size (default 300)")
        ->check(CLI::Range(kMinPictureDpi, kMaxPictureDpi));
    if (withMature)
        sub.add_flag("--mature", options.mature,
                     "Draw each circle as the circRNA it forms: exonic pieces at their length, inner introns as short "
                     "gaps");
}

void ApplyPictureOptions(const PictureOptions& options, DrawingFormats& formats) {
    formats.picture = options.choice;
    if (options.mature) formats.circle.circleMature = 1;
}

void PrintPictures(const std::string& pdf, PictureFormat format) {
    for (const std::string& picture : WrittenPictures(pdf, format))
        std::cout << PictureFormatName(format) << '\t' << picture << '\n';
}

}  // namespace tallowby
