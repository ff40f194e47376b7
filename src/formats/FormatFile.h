#pragma once
// What the format forms share in applying their settings: reading an editable list whose items
// are only suggestions, comparing the settings file's old lines with the new ones, and rewriting
// the file whole.

#include "formats/TypedValueCheck.h"

#include <optional>
#include <string>
#include <vector>

namespace tallowby {

// One editable list as the form shows it: the selected item, or -1 when the shown text is typed.
struct WidthListEntry {
    int selectedIndex = -1;
    std::string text;
};

struct ListReading {
    std::string text;
    int storedIndex = -1;  // -1: a typed value, whose index is not stored
};

// The list's selected item, an item equal to the typed text (then selected in `entry`), or a typed
// value within the rule (its notice shown); nothing when the typed value is refused.
[[nodiscard]] std::optional<ListReading> ReadTypedList(WidthListEntry& entry, const std::vector<std::string>& items,
                                                       const TypedValueRule& rule);

// Stores a reading's item index in `slot`; a typed value leaves the slot as it was.
void StoreIndex(int& slot, const ListReading& reading);

// The first ten lines of a settings file (none when it cannot be read), carriage returns dropped.
[[nodiscard]] std::vector<std::string> ReadOldLines(const std::string& path);

// True when the first `count` new lines equal the old ones (a missing old line is empty).
[[nodiscard]] bool SameFirstLines(const std::vector<std::string>& fresh, const std::vector<std::string>& old,
                                  size_t count);

// Rewrites the file whole with the lines, each ended by a line feed.
[[nodiscard]] bool WriteFormatLines(const std::string& path, const std::vector<std::string>& lines);

// How applying a format ended.
enum class FormatSaveOutcome {
    Refused,    // a typed value was refused; nothing changed
    Unchanged,  // the file already said the same
    Written,
    WriteFailed,  // reported; the state was left as it was
};

}  // namespace tallowby
