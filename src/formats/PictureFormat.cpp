/*
 * Converts picture formats to and from their lower-case names.
 */
#include "formats/PictureFormat.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

namespace tallowby {

namespace {

// The order must match the enum: a parsed index is cast to PictureFormat, and a name is read by
// the enum's value.
constexpr std::array<std::string_view, 3> kNames = {"pdf", "svg", "png"};

}  // namespace

std::optional<PictureFormat> ParsePictureFormat(std::string_view name) {
    std::string lower(name);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (size_t i = 0; i < kNames.size(); ++i) {
        if (lower == kNames[i]) return static_cast<PictureFormat>(i);
    }
    return std::nullopt;
}

std::string_view PictureFormatName(PictureFormat format) { return kNames[static_cast<size_t>(format)]; }

}  // namespace tallowby
