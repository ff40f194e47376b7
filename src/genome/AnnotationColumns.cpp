/*
 * Skips index TABs one at a time and returns the text up to the next TAB; a line with too few
 * columns gives an empty view.
 */
#include "genome/AnnotationColumns.h"

namespace tallowby {

std::string_view ColumnAt(std::string_view line, int index) {
    for (int i = 0; i < index; ++i) {
        size_t tab = line.find('\t');
        if (tab == std::string_view::npos) return {};
        line = line.substr(tab + 1);
    }
    return line.substr(0, line.find('\t'));
}

}  // namespace tallowby
