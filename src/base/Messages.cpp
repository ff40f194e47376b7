#include "base/Messages.h"

#include "base/Text.h"

#include <algorithm>

namespace tallowby {

namespace {
constexpr size_t kLongestWord = 4000;  // as long as a name inside a names list may be
constexpr size_t kLongestLine = 16384;

// Where to cut a text near `at` without splitting a UTF-8 character.
size_t CharacterStart(std::string_view text, size_t at) {
    while (at > 0 && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) --at;
    return at;
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Appends the text with every run of non-blank characters longer than `longest` cut to its
// beginning and "...".
void AppendCutRuns(std::string& out, std::string_view text, size_t longest, bool (*separates)(char)) {
    size_t run = 0;
    for (size_t at = 0; at < text.size(); ++at) {
        if (separates(text[at])) {
            run = 0;
            out += text[at];
            continue;
        }
        if (run < longest) {
            out += text[at];
        } else if (run == longest) {
            out.resize(out.size() - (longest - CharacterStart(text.substr(at - longest, longest + 1), longest)));
            out += "...";
        }
        ++run;
    }
}
}  // namespace

std::string ReadableMessage(std::string_view text) {
    std::string words;
    words.reserve(std::min(text.size(), 2 * kLongestLine));
    AppendCutRuns(words, text, kLongestWord, IsBlank);
    std::string readable;
    readable.reserve(words.size());
    AppendCutRuns(readable, words, kLongestLine, [](char c) { return c == '\n'; });
    return readable;
}

void ReportWriteFailure(const std::string& path) { ShowError(Format("Failed to write %s.", path.c_str())); }

}  // namespace tallowby
