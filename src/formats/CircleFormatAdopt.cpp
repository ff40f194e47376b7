#include "formats/CircleFormatAdopt.h"

#include "base/Text.h"
#include "formats/CircleFormat.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <vector>

namespace tallowby {

namespace {
// A finite decimal number of at least 0 that is the whole text (strtod also reads "inf", which
// would give the drawings an infinite width).
bool ReadNumber(const std::string& text, double& value) {
    if (text.empty()) return false;
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    return end == text.c_str() + text.size() && std::isfinite(value) && value >= 0;
}
}  // namespace

bool AdoptCircleFormatFile(const std::string& path, CircleFormat& format) {
    std::ifstream in(path, std::ios::binary);
    return AdoptCircleFormat(in, format);
}

bool AdoptCircleFormat(std::istream& in, CircleFormat& format) {
    std::vector<std::string> lines;
    for (std::string line; lines.size() < 6 && std::getline(in, line);) lines.emplace_back(DropCarriageReturn(line));
    if (lines.size() < 6 || (lines[5] != "3D" && lines[5] != "2D")) return false;
    std::vector<std::string> widths = SplitText(lines[1], '\t');
    if (widths.size() != 2) return false;
    std::vector<std::string> site = SplitText(widths[1], '_');
    double siteWidth = 0, interval = 0;
    if (site.size() != 2 || !ReadNumber(site[0], siteWidth) || !ReadNumber(site[1], interval)) return false;
    // Kept as a float: a width beyond its range would make an infinite fraction.
    const float fraction = static_cast<float>((siteWidth + interval) / 50.0);
    if (!std::isfinite(fraction)) return false;
    format.circleSpaceFraction = fraction;
    format.circleDraw2D = lines[5] == "2D" ? 1 : 0;
    return true;
}

}  // namespace tallowby
