// Reading the width lists (items or typed values) and mirroring the circle format into
// circ_format.txt: exact texts, what a refusal leaves alone, and a write that fails.

#include "base/Records.h"
#include "base/Workspace.h"
#include "formats/CircleFormatFile.h"
#include "formats/TypedValueCheck.h"
#include "support/TestWorkspace.h"

#include <filesystem>

namespace tallowby::test {
namespace {

const char kDefaultFile[] = "Blue\n10_4\t5_5\nunclockwise\nshow_UTR\nno_gene_direction\n3D\n\n";

class CircleFormatFileTest : public WorkspaceTest {
protected:
    void SetUp() override {
        WorkspaceTest::SetUp();
        path = WorkspaceFile(kCircleFormatFile);
        WriteFile(path, kDefaultFile);
    }
    void TearDown() override { WorkspaceTest::TearDown(); }
    std::string path;
};

// One typed entry: which width list receives it, the raw text, whether the range and text checks
// let it through, and the first message expected.
struct TypedCase {
    const char* list;  // "single", "site" or "interval"
    const char* text;
    bool accepted;
    const char* message;
};

class TypedWidthCases : public CircleFormatFileTest, public ::testing::WithParamInterface<TypedCase> {};

TEST_P(TypedWidthCases, ShowOneNoticeAndStoreOnlyAcceptedValues) {
    const TypedCase& c = GetParam();
    CircleFormatChoice choice = ChoiceFromState(session.formats.circle);
    // Selected index -1 marks the entry as typed text rather than a chosen item.
    WidthListEntry typed{-1, c.text};
    std::string list = c.list;
    (list == "single" ? choice.lists.singleWidth
     : list == "site" ? choice.lists.siteWidth
                      : choice.lists.interval) = typed;

    CircleSaveOutcome outcome = SaveCircleFormat(session.formats.circle, choice, CircleSaveMode::Apply);

    // Both accepted and refused typed values begin with one Notice titled "Tallowby-Message". Only
    // an accepted value is followed by further messages.
    ASSERT_FALSE(platform->messages.empty());
    EXPECT_EQ(platform->messages[0].text, c.message);
    EXPECT_EQ(platform->messages[0].kind, MessageKind::Notice);
    EXPECT_EQ(platform->messages[0].title, "Tallowby-Message");
    if (c.accepted) {
        EXPECT_EQ(outcome, CircleSaveOutcome::Written);
        EXPECT_EQ(platform->MessageTexts().back(), "Saved!");
    } else {
        // A refusal stops the save after its single notice: the file and the 0.2 fraction stay
        // exactly as they were.
        EXPECT_EQ(outcome, CircleSaveOutcome::Refused);
        EXPECT_EQ(platform->messages.size(), 1u);
        EXPECT_EQ(ReadFile(path), kDefaultFile);
        EXPECT_FLOAT_EQ(session.formats.circle.circleSpaceFraction, 0.2f);
    }
}

// Builds the notice shown for an accepted typed value from the list label and the text exactly as
// typed, e.g. "+5" is echoed unchanged.
std::string Accepted(const char* label, const char* text) {
    return std::string("You input a new ") + label + " value: " + text +
           ".\nIt will be saved only for current and will be replaced when you open the window again.";
}

const std::string kAccepted75 = Accepted("Site with isoforms-Width", "7.5");
const std::string kAcceptedPlus5 = Accepted("Site with isoforms-Width", "+5");
const std::string kAcceptedInterval0 = Accepted("Site with isoforms-Interval", "0.0");
const std::string kAcceptedSingle20 = Accepted("Single circle-Width", "20");

// Site width must lie in (0.0,10.0], single width in (0.0,20.0], and interval in [0.0,10.0], so
// "0.0" passes for the interval while "0" fails for the site width. An optional leading plus is
// allowed, but a trailing sign, a minus, a second point, a letter, or no digit at all gets the
// "Please check" notice instead of the range notice.
INSTANTIATE_TEST_SUITE_P(
    Texts, TypedWidthCases,
    ::testing::Values(TypedCase{"site", "7.5", true, kAccepted75.c_str()},
                      TypedCase{"site", "+5", true, kAcceptedPlus5.c_str()},
                      TypedCase{"interval", "0.0", true, kAcceptedInterval0.c_str()},
                      TypedCase{"single", "20", true, kAcceptedSingle20.c_str()},
                      TypedCase{"site", "12", false, "The range of Site with isoforms-Width input is (0.0,10.0]."},
                      TypedCase{"site", "0", false, "The range of Site with isoforms-Width input is (0.0,10.0]."},
                      TypedCase{"single", "20.5", false, "The range of Single circle-Width input is (0.0,20.0]."},
                      TypedCase{"interval", "10.01", false,
                                "The range of Site with isoforms-Interval input is [0.0,10.0]."},
                      TypedCase{"site", "1.2.3", false, "Please check your Site with isoforms-Width input."},
                      TypedCase{"site", "5a", false, "Please check your Site with isoforms-Width input."},
                      TypedCase{"site", "-3", false, "Please check your Site with isoforms-Width input."},
                      TypedCase{"interval", "5+", false, "Please check your Site with isoforms-Interval input."},
                      // A text without digits would write a line R cannot read.
                      TypedCase{"interval", "", false, "Please check your Site with isoforms-Interval input."},
                      TypedCase{"single", "+", false, "Please check your Single circle-Width input."}));

TEST_F(CircleFormatFileTest, TypedValuesCountForTheSpaceFractionButKeepTheStoredItems) {
    CircleFormatChoice choice = ChoiceFromState(session.formats.circle);
    choice.lists.siteWidth = {-1, "7.5"};
    choice.lists.interval = {-1, "2.5"};
    ASSERT_EQ(SaveCircleFormat(session.formats.circle, choice, CircleSaveMode::Apply), CircleSaveOutcome::Written);
    // Typed texts go into the file exactly as typed, in place of the item values.
    EXPECT_EQ(ReadFile(path), "Blue\n10_4\t7.5_2.5\nunclockwise\nshow_UTR\nno_gene_direction\n3D\n\n");
    // The fraction is recomputed from the typed widths, (7.5 + 2.5) / 50 = 0.2, which happens to
    // equal the old value.
    EXPECT_FLOAT_EQ(session.formats.circle.circleSpaceFraction, 0.2f);
    EXPECT_EQ(session.formats.circle.siteWidthIndex, 2);
    // The stored item indexes stay 2 and 5, so a later opening shows the items and not the typed
    // values.
    EXPECT_EQ(session.formats.circle.siteIntervalIndex, 5);
}

TEST_F(CircleFormatFileTest, TypedTextEqualToAnItemSelectsIt) {
    CircleFormatChoice choice = ChoiceFromState(session.formats.circle);
    choice.lists.siteWidth = {-1, "8"};
    ASSERT_EQ(SaveCircleFormat(session.formats.circle, choice, CircleSaveMode::Apply), CircleSaveOutcome::Written);
    EXPECT_EQ(platform->MessageTexts(), std::vector<std::string>{"Saved!"});
    // Typed text equal to an item's text is turned into that item (index 5) inside the choice
    // itself, so no typed value notice appears.
    EXPECT_EQ(choice.lists.siteWidth.selectedIndex, 5);
    EXPECT_EQ(session.formats.circle.siteWidthIndex, 5);
    // Item 5 counts as width 8, so the fraction becomes (8 + 5) / 50.
    EXPECT_FLOAT_EQ(session.formats.circle.circleSpaceFraction, static_cast<float>(13.0 / 50.0));
}

TEST_F(CircleFormatFileTest, ARefusalLaterInTheListsChangesNothing) {
    CircleFormatChoice choice = ChoiceFromState(session.formats.circle);
    choice.draw2D = 1;
    choice.lists.singleWidth.selectedIndex = 0;
    choice.lists.interval = {-1, "11"};
    // The interval is checked after the single width and draw mode changes, and its refusal still
    // throws all of them away.
    EXPECT_EQ(SaveCircleFormat(session.formats.circle, choice, CircleSaveMode::Apply), CircleSaveOutcome::Refused);
    // Index 7 is still the stored single width item, the one that writes 10.
    EXPECT_EQ(session.formats.circle.singleWidthIndex, 7);
    EXPECT_EQ(session.formats.circle.circleDraw2D, 0);
}

TEST_F(CircleFormatFileTest, QuietAndDefaultModesStaySilentWhenNothingChanged) {
    CircleFormatChoice choice = ChoiceFromState(session.formats.circle);
    // Identical state and file give Unchanged in every mode. Only Apply announces it.
    EXPECT_EQ(SaveCircleFormat(session.formats.circle, choice, CircleSaveMode::Quiet), CircleSaveOutcome::Unchanged);
    EXPECT_EQ(SaveCircleFormat(session.formats.circle, choice, CircleSaveMode::Default), CircleSaveOutcome::Unchanged);
    EXPECT_TRUE(platform->messages.empty());
    EXPECT_EQ(SaveCircleFormat(session.formats.circle, choice, CircleSaveMode::Apply), CircleSaveOutcome::Unchanged);
    EXPECT_EQ(platform->MessageTexts(), std::vector<std::string>{"Not changed!"});
}

TEST_F(CircleFormatFileTest, HandEditedFileIsRewrittenQuietlyAndCarriageReturnsReadAsLineEnds) {
    WriteFile(path, "Blue\r\n10_4\t5_5\r\nunclockwise\r\nshow_UTR\r\nno_gene_direction\r\n3D\r\n");
    CircleFormatChoice choice = ChoiceFromState(session.formats.circle);
    // Line ends are compared after reading CRLF as LF, so a file that differs only in its line
    // endings counts as unchanged and is left alone.
    EXPECT_EQ(SaveCircleFormat(session.formats.circle, choice, CircleSaveMode::Quiet), CircleSaveOutcome::Unchanged);

    // A truncated file no longer matches the state, so even a Quiet save rewrites it in full,
    // without any message.
    WriteFile(path, "Green\n3_4\t3_0\n");
    EXPECT_EQ(SaveCircleFormat(session.formats.circle, choice, CircleSaveMode::Quiet), CircleSaveOutcome::Written);
    EXPECT_TRUE(platform->messages.empty());
    EXPECT_EQ(ReadFile(path), kDefaultFile);
}

TEST_F(CircleFormatFileTest, AFailedWriteIsReportedAndNeverSaved) {
    std::filesystem::remove(path);
    std::filesystem::create_directory(path);  // nothing can write a file where a folder stands
    CircleFormatChoice choice = ChoiceFromState(session.formats.circle);
    choice.colourIndex = 3;
    // Apply and Quiet both report a failed write with exactly one error message. The quiet mode
    // silences success, not failure.
    for (CircleSaveMode mode : {CircleSaveMode::Apply, CircleSaveMode::Quiet}) {
        platform->Clear();
        EXPECT_EQ(SaveCircleFormat(session.formats.circle, choice, mode), CircleSaveOutcome::WriteFailed);
        ASSERT_EQ(platform->messages.size(), 1u);
        EXPECT_EQ(platform->messages[0].text, "Failed to write " + path + ".");
        EXPECT_EQ(platform->messages[0].title, "Tallowby-Error");
        // The colour index of 3 is dropped whenever the write fails, leaving the state at 0.
        EXPECT_EQ(session.formats.circle.circleColourIndex, 0);
    }
}

TEST_F(CircleFormatFileTest, MissingFileIsCreated) {
    std::filesystem::remove(path);
    CircleFormatChoice choice = ChoiceFromState(session.formats.circle);
    // A missing file counts as different, so even a Quiet save creates it with the full default
    // text.
    EXPECT_EQ(SaveCircleFormat(session.formats.circle, choice, CircleSaveMode::Quiet), CircleSaveOutcome::Written);
    EXPECT_EQ(ReadFile(path), kDefaultFile);
}

}  // namespace
}  // namespace tallowby::test
