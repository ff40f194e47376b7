/*
 * Turns the sequence format form's choice into session state and into the five-line settings file.
 * SequenceChoiceFromState fills the form from the state. SaveSequenceFormat works on a copy of the
 * state: it reads the three number lists through ReadSequenceNumbers, builds the lines with
 * SequenceFormatLines and compares them with the file's current lines. It writes only when
 * something differs. The state is replaced only after a successful write, or when nothing changed.
 */
#include "formats/SequenceFormatFile.h"

#include "base/Messages.h"
#include "base/Paths.h"
#include "base/Workspace.h"

#include <cstdlib>

namespace tallowby {

namespace {
// This count is passed to SameFirstLines, so only the first five lines of the existing file take
// part in the comparison.
constexpr size_t kFileLines = 5;

// An index outside the list gives an empty name, so a stray circle colour index writes an empty
// first line rather than reading past the list.
std::string NameAt(const std::vector<std::string>& names, int index) {
    return index >= 0 && index < static_cast<int>(names.size()) ? names[static_cast<size_t>(index)] : std::string();
}
}  // namespace

SequenceFormatChoice SequenceChoiceFromState(const SequenceFormat& format) {
    SequenceFormatChoice choice;
    choice.circleColourIndex = format.seqCircleColourIndex;
    choice.linearColourIndex = format.seqLinearColourIndex;
    choice.showMismatch = format.showMismatch;
    choice.showGap = format.showGap;
    choice.gradientChecked = format.gradientChecked;
    choice.lists.width.selectedIndex = format.seqWidthIndex;
    choice.lists.interval.selectedIndex = format.seqIntervalIndex;
    choice.lists.geneRadius.selectedIndex = format.seqGeneRadiusIndex;
    return choice;
}

// Each list returns at once when refused. The three StoreIndex calls run only after all readings
// succeed, so a refused radius leaves the width and interval indices untouched.
std::optional<SequenceNumberTexts> ReadSequenceNumbers(SequenceNumberLists& lists, SequenceFormat& format) {
    // The interval shares the width's label.
    std::optional<ListReading> width =
        ReadTypedList(lists.width, SequenceWidthItems(), {"Circle seq for R-Width", 0.0, 6.0, false});
    if (!width) return std::nullopt;
    std::optional<ListReading> interval =
        ReadTypedList(lists.interval, SequenceIntervalItems(), {"Circle seq for R-Width", 0.0, 6.0, true});
    if (!interval) return std::nullopt;
    std::optional<ListReading> radius =
        ReadTypedList(lists.geneRadius, GeneRadiusItems(), {"Circle seq for R-Gene radius", 0.5, 0.9, true});
    if (!radius) return std::nullopt;

    StoreIndex(format.seqWidthIndex, *width);
    StoreIndex(format.seqIntervalIndex, *interval);
    StoreIndex(format.seqGeneRadiusIndex, *radius);
    double widthValue = std::strtod(width->text.c_str(), nullptr);
    double intervalValue = std::strtod(interval->text.c_str(), nullptr);
    // With the defaults, width "2" and interval "2", the fraction is (2 + 2) / 50 = 0.08, which is
    // the start value in SequenceFormat.
    format.sequenceSpaceFraction = static_cast<float>((widthValue + intervalValue) / 50.0);
    format.sequenceGeneRadius = static_cast<float>(std::strtod(radius->text.c_str(), nullptr));
    return SequenceNumberTexts{width->text, interval->text, radius->text};
}

std::vector<std::string> SequenceFormatLines(const std::string& circleColourName, const SequenceNumberTexts& numbers,
                                             int showMismatch, int showGap) {
    return {circleColourName, numbers.width + "_" + numbers.interval, showMismatch ? "show_mis" : "no_mis",
            showGap ? "show_gap" : "no_gap", numbers.geneRadius};
}

FormatSaveOutcome SaveSequenceFormat(SequenceFormat& state, SequenceFormatChoice& choice, SequenceSaveMode mode) {
    // Worked on a copy: the state takes the choice only once the file says the same.
    SequenceFormat format = state;
    // Only Apply takes the circle colour index into the state. In Quiet mode the file still gets
    // the chosen colour's name, but the state keeps its old index.
    if (mode == SequenceSaveMode::Apply) format.seqCircleColourIndex = choice.circleColourIndex;
    format.showMismatch = choice.showMismatch;
    format.showGap = choice.showGap;
    format.gradientChecked = choice.gradientChecked;
    std::optional<SequenceNumberTexts> numbers = ReadSequenceNumbers(choice.lists, format);
    if (!numbers) return FormatSaveOutcome::Refused;

    std::string path = WorkspaceFile(kSequenceFormatFile);
    EnsureFile(path);
    std::vector<std::string> lines = SequenceFormatLines(NameAt(SequenceCircleColourNames(), choice.circleColourIndex),
                                                         *numbers, format.showMismatch, format.showGap);
    // The gradient flag and the linear colour are not among the file's lines, yet a change in
    // either still counts and forces a rewrite.
    bool changed = !SameFirstLines(lines, ReadOldLines(path), kFileLines);
    if (format.gradientChecked != format.gradientLinearColour) {
        format.gradientLinearColour = format.gradientChecked;
        changed = true;
    }
    if (choice.linearColourIndex != format.seqLinearColourIndex) {
        format.seqLinearColourIndex = choice.linearColourIndex;
        changed = true;
    }
    if (!changed) {
        state = format;
        if (mode == SequenceSaveMode::Apply) ShowInformation("Not changed!");
        return FormatSaveOutcome::Unchanged;
    }
    // A failed write returns before the state is assigned, so the state keeps its old values.
    if (!WriteFormatLines(path, lines)) {
        ReportWriteFailure(path);
        return FormatSaveOutcome::WriteFailed;
    }
    state = format;
    if (mode == SequenceSaveMode::Apply) ShowInformation("Saved!");
    return FormatSaveOutcome::Written;
}

}  // namespace tallowby
