#include "formats/SequenceFormatAdopt.h"

#include "base/Text.h"
#include "formats/SequenceFormat.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <vector>

namespace tallowby {

namespace {
// A finite decimal number that is the whole text. strtod also reads "nan" and "inf", which would
// pass every range check below (a NaN compares false with any bound) and reach the drawings.
std::optional<double> WholeNumber(const std::string& text) {
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    double value = std::strtod(text.c_str(), &end);
    if (end != text.c_str() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}
}  // namespace

bool AdoptSequenceFormatFile(const std::string& path, SequenceFormat& format) {
    std::ifstream in(path, std::ios::binary);
    return AdoptSequenceFormat(in, format);
}

bool AdoptSequenceFormat(std::istream& in, SequenceFormat& format) {
    std::vector<std::string> lines;
    for (std::string line; lines.size() < 5 && std::getline(in, line);) lines.emplace_back(DropCarriageReturn(line));
    if (lines.size() < 5) return false;
    std::vector<std::string> numbers = SplitText(lines[1], '_');
    if (numbers.size() != 2) return false;
    std::optional<double> width = WholeNumber(numbers[0]);
    std::optional<double> interval = WholeNumber(numbers[1]);
    std::optional<double> radius = WholeNumber(lines[4]);
    if (!width || !interval || !radius || *width <= 0 || *interval < 0) return false;
    // The checks hold for the values as kept: a radius below float's range would be kept as 0, and
    // a width beyond it would give an infinite fraction.
    const float fraction = static_cast<float>((*width + *interval) / 50.0);
    const float geneRadius = static_cast<float>(*radius);
    if (!std::isfinite(fraction) || geneRadius <= 0 || geneRadius > 1) return false;
    format.sequenceSpaceFraction = fraction;
    format.sequenceGeneRadius = geneRadius;
    return true;
}

}  // namespace tallowby
