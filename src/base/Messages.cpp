#include "base/Messages.h"

#include "base/Text.h"

#include <algorithm>

namespace tallowby {

namespace {
constexpr size_t kLongestLine = 4096;
constexpr size_t kLineKept = 4000;  // as much as a names list inside a message keeps

// Where to cut a line near `at` without splitting a UTF-8 character.
size_t CharacterStart(std::string_view line, size_t at) {
    while (at > 0 && (static_cast<unsigned char>(line[at]) & 0xC0) == 0x80) --at;
    return at;
}
}  // namespace

std::string ReadableMessage(std::string_view text) {
    std::string readable;
    readable.reserve(std::min(text.size(), 2 * kLongestLine));
    for (size_t start = 0;;) {
        const size_t newline = text.find('\n', start);
        std::string_view line = text.substr(start, newline == std::string_view::npos ? newline : newline - start);
        if (line.size() > kLongestLine)
            readable.append(line.substr(0, CharacterStart(line, kLineKept))).append("...");
        else
            readable.append(line);
        if (newline == std::string_view::npos) return readable;
        readable += '\n';
        start = newline + 1;
    }
}

void ReportWriteFailure(const std::string& path) { ShowError(Format("Failed to write %s.", path.c_str())); }

}  // namespace tallowby
