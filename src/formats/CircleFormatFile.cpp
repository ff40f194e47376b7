/*
 * Turns the circle form's choice into the circle format state and its settings file.
 * SaveCircleFormat works on a copy of the state: the toggles and colour index take the choice,
 * ReadCircleWidths reads the three width lists and the space fraction, and CircleFormatLines
 * renders six lines. The copy replaces the state only when those lines already match the file or
 * have been written. ChoiceFromState goes the other way, from the state back to what the form
 * shows.
 */
#include "formats/CircleFormatFile.h"

#include "base/Messages.h"
#include "base/Paths.h"
#include "base/WholeFile.h"
#include "base/Workspace.h"
#include "formats/FormatFile.h"

#include <cstdlib>

namespace tallowby {

namespace {
// Only the six setting lines are compared; the seventh, empty line is left out, so a file lacking
// it still counts as unchanged.
constexpr size_t kComparedLines = 6;

// An index outside the colour list gives an empty name, which then becomes an empty first line.
std::string ColourNameAt(int index) {
    const std::vector<std::string>& names = CircleColourNames();
    return index >= 0 && index < static_cast<int>(names.size()) ? names[static_cast<size_t>(index)] : std::string();
}
}  // namespace

// Only the selected indexes of the width lists are set; their texts stay empty.
CircleFormatChoice ChoiceFromState(const CircleFormat& format) {
    CircleFormatChoice choice;
    choice.colourIndex = format.circleColourIndex;
    choice.clockwise = format.circleClockwise;
    choice.showUtr = format.circleShowUtr;
    choice.showDirection = format.circleShowDirection;
    choice.draw2D = format.circleDraw2D;
    choice.lists.singleWidth.selectedIndex = format.singleWidthIndex;
    choice.lists.siteWidth.selectedIndex = format.siteWidthIndex;
    choice.lists.interval.selectedIndex = format.siteIntervalIndex;
    return choice;
}

void StoreCircleToggles(const CircleFormatChoice& choice, CircleFormat& format) {
    format.circleClockwise = choice.clockwise;
    format.circleShowUtr = choice.showUtr;
    format.circleShowDirection = choice.showDirection;
    format.circleDraw2D = choice.draw2D;
}

std::optional<CircleWidthTexts> ReadCircleWidths(CircleWidthLists& lists, CircleFormat& format) {
    std::optional<ListReading> single =
        ReadTypedList(lists.singleWidth, CircleWidthItems(), {"Single circle-Width", 0.0, 20.0, false});
    if (!single) return std::nullopt;
    std::optional<ListReading> site =
        ReadTypedList(lists.siteWidth, CircleWidthItems(), {"Site with isoforms-Width", 0.0, 10.0, false});
    if (!site) return std::nullopt;
    std::optional<ListReading> interval =
        ReadTypedList(lists.interval, CircleIntervalItems(), {"Site with isoforms-Interval", 0.0, 10.0, true});
    if (!interval) return std::nullopt;

    StoreIndex(format.singleWidthIndex, *single);
    StoreIndex(format.siteWidthIndex, *site);
    StoreIndex(format.siteIntervalIndex, *interval);
    double siteWidth = std::strtod(site->text.c_str(), nullptr);
    double siteInterval = std::strtod(interval->text.c_str(), nullptr);
    format.circleSpaceFraction = static_cast<float>((siteWidth + siteInterval) / 50.0);
    return CircleWidthTexts{single->text, site->text, interval->text};
}

std::vector<std::string> CircleFormatLines(const CircleFormat& format, const CircleWidthTexts& widths) {
    // The second line keeps the fixed "_4" after the single width; clockwise is written only for
    // the value 1, and any other value gives "unclockwise".
    return {ColourNameAt(format.circleColourIndex),
            widths.singleWidth + "_4\t" + widths.siteWidth + "_" + widths.interval,
            format.circleClockwise == 1 ? "clockwise" : "unclockwise",
            format.circleShowUtr ? "show_UTR" : "no_UTR",
            format.circleShowDirection ? "show_gene_direction" : "no_gene_direction",
            format.circleDraw2D ? "2D" : "3D"};
}

CircleSaveOutcome SaveCircleFormat(CircleFormat& state, CircleFormatChoice& choice, CircleSaveMode mode) {
    // Worked on a copy: the state takes the choice only once the file says the same.
    CircleFormat format = state;
    StoreCircleToggles(choice, format);
    format.circleColourIndex = choice.colourIndex;
    std::optional<CircleWidthTexts> widths = ReadCircleWidths(choice.lists, format);
    if (!widths) return CircleSaveOutcome::Refused;

    std::string path = WorkspaceFile(kCircleFormatFile);
    EnsureFile(path);
    std::vector<std::string> lines = CircleFormatLines(format, *widths);
    if (SameFirstLines(lines, ReadOldLines(path), kComparedLines)) {
        // The state still takes the copy: fields the lines do not show, such as the width list
        // indexes, may differ while the six lines match.
        state = format;
        if (mode == CircleSaveMode::Apply) ShowInformation("Not changed!");
        return CircleSaveOutcome::Unchanged;
    }
    lines.emplace_back();  // the seventh line, empty
    if (!WriteFormatLines(path, lines)) {
        // On failure `state` is not touched; only the copy held the new choice.
        ReportWriteFailure(path);
        return CircleSaveOutcome::WriteFailed;
    }
    state = format;
    if (mode != CircleSaveMode::Quiet) ShowInformation("Saved!");
    return CircleSaveOutcome::Written;
}

}  // namespace tallowby
