#pragma once
// The file format a drawing is written in, held for the run like the other drawing settings. PDF is
// the drawings' own format and keeps the designed file names; SVG and PNG files sit beside it with
// their own extension. The viewer's BMP is not among them: it is the viewer's own export.

#include <optional>
#include <string_view>

namespace tallowby {

enum class PictureFormat { Pdf, Svg, Png };

struct PictureChoice {
    PictureFormat format = PictureFormat::Pdf;
    int dpi = 300;  // PNG only: print resolution at the drawing's page size
};

inline constexpr int kMinPictureDpi = 50;
inline constexpr int kMaxPictureDpi = 1200;

// "pdf", "svg" or "png" in any case; nothing for anything else.
std::optional<PictureFormat> ParsePictureFormat(std::string_view name);
// The lower-case name, which is also the file extension without its dot.
std::string_view PictureFormatName(PictureFormat format);

}  // namespace tallowby
