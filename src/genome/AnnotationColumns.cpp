#include "genome/AnnotationColumns.h"

#include <charconv>

namespace tallowby {

std::string_view ColumnAt(std::string_view line, int index) {
    for (int i = 0; i < index; ++i) {
        size_t tab = line.find('\t');
        if (tab == std::string_view::npos) return {};
        line = line.substr(tab + 1);
    }
    return line.substr(0, line.find('\t'));
}

std::optional<int> Coordinate(std::string_view text, int lowest) {
    if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;  // no sign, no blank
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < lowest) return std::nullopt;
    return value;
}

}  // namespace tallowby
