#pragma once
// Applying the sequence format: reading its three number lists (whose values may be typed) and
// mirroring the format into R_script/Setting/seq_format.txt (see SequenceFormat.h for its lines).

#include "formats/FormatFile.h"
#include "formats/SequenceFormat.h"

#include <optional>
#include <string>
#include <vector>

namespace tallowby {

struct SequenceNumberLists {
    WidthListEntry width, interval, geneRadius;
};

struct SequenceNumberTexts {
    std::string width, interval, geneRadius;
};

// Everything the form shows, read from its controls.
struct SequenceFormatChoice {
    int circleColourIndex = 10;
    int linearColourIndex = 10;
    int showMismatch = 1;
    int showGap = 1;
    int gradientChecked = 0;
    SequenceNumberLists lists;
};

// The choice the state stands for (the lists show their stored items).
[[nodiscard]] SequenceFormatChoice SequenceChoiceFromState(const SequenceFormat& format);

// Reads the lists in the order width, interval, gene radius into `format`: a selected item stores
// its index; a typed text equal to an item selects that item (in `lists` too); any other typed text
// must pass the typed-value check and is used as it stands. Sets sequenceSpaceFraction and
// sequenceGeneRadius. Nothing in `format` changes when a typed value is refused (its notice shown).
[[nodiscard]] std::optional<SequenceNumberTexts> ReadSequenceNumbers(SequenceNumberLists& lists,
                                                                     SequenceFormat& format);

// The five lines of the file.
[[nodiscard]] std::vector<std::string> SequenceFormatLines(const std::string& circleColourName,
                                                           const SequenceNumberTexts& numbers, int showMismatch,
                                                           int showGap);

enum class SequenceSaveMode { Apply, Quiet };

// Applies a choice: the file is rewritten when one of its five lines differs, when the gradient
// check box differs from the applied gradient, or when another linear colour was chosen; the state
// takes the choice once the file holds it. Apply says "Saved!" after a write and "Not changed!"
// when nothing differed; a failed write is reported in both modes and changes nothing.
FormatSaveOutcome SaveSequenceFormat(SequenceFormat& state, SequenceFormatChoice& choice, SequenceSaveMode mode);

}  // namespace tallowby
