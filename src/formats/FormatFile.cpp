/*
 * Shared helpers the format forms use to read editable width lists and to compare and rewrite
 * their settings files line by line.
 */
#include "formats/FormatFile.h"

#include "base/Paths.h"
#include "base/Text.h"
#include "base/WholeFile.h"

#include <fstream>

namespace tallowby {

namespace {
constexpr size_t kOldLinesRead = 10;
}  // namespace

std::optional<ListReading> ReadTypedList(WidthListEntry& entry, const std::vector<std::string>& items,
                                         const TypedValueRule& rule) {
    int count = static_cast<int>(items.size());
    // A valid selection wins over whatever text is shown; only after that is the text matched
    // exactly against the items, first match taken.
    if (entry.selectedIndex >= 0 && entry.selectedIndex < count)
        return ListReading{items[static_cast<size_t>(entry.selectedIndex)], entry.selectedIndex};
    for (int i = 0; i < count; ++i) {
        if (items[static_cast<size_t>(i)] != entry.text) continue;
        entry.selectedIndex = i;
        return ListReading{entry.text, i};
    }
    if (!CheckTypedValue(rule, entry.text)) return std::nullopt;
    return ListReading{entry.text, -1};
}

void StoreIndex(int& slot, const ListReading& reading) {
    if (reading.storedIndex >= 0) slot = reading.storedIndex;
}

std::vector<std::string> ReadOldLines(const std::string& path) {
    std::vector<std::string> lines;
    std::ifstream in(path, std::ios::binary);
    std::string line;
    while (lines.size() < kOldLinesRead && std::getline(in, line)) lines.emplace_back(DropCarriageReturn(line));
    return lines;
}

bool SameFirstLines(const std::vector<std::string>& fresh, const std::vector<std::string>& old, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        // Both sides are padded with empty lines, so an old file of five lines equals six fresh
        // lines whose sixth is empty.
        std::string oldLine = i < old.size() ? old[i] : std::string();
        std::string freshLine = i < fresh.size() ? fresh[i] : std::string();
        if (freshLine != oldLine) return false;
    }
    return true;
}

bool WriteFormatLines(const std::string& path, const std::vector<std::string>& lines) {
    std::string text;
    // Every line gets its own line feed, so a last empty line makes the text end in two.
    for (const std::string& line : lines) text += line + '\n';
    return WriteWholeFile(path, text);
}

}  // namespace tallowby
