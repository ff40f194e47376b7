// The sequence format: its number lists, seq_format.txt kept in step with the state, the colours
// of the sequence pictures and their previews, and the form driven through its controls.

#include "base/Records.h"
#include "base/Workspace.h"
#include "formats/SequenceColours.h"
#include "formats/SequenceFormatFile.h"
#include "formats/ViewerColours.h"
#include "formats/forms/CDLGSeqDrawFormat.h"
#include "formats/forms/ColourSwatchView.h"
#include "support/QtApp.h"
#include "support/TestWorkspace.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <filesystem>

namespace tallowby::test {
namespace {

// Five lines in order: the circle colour name, width and interval joined by an underscore, the
// mismatch flag, the gap flag, and the gene radius.
const char kDefaultFile[] = "green_yellow\n2_2\nshow_mis\nshow_gap\n0.8\n";

class SequenceFormatTest : public WorkspaceTest {
protected:
    // Each test starts from the default file in the workspace, so reading it back shows whether a
    // save rewrote it.
    void SetUp() override {
        WorkspaceTest::SetUp();
        path = WorkspaceFile(kSequenceFormatFile);
        WriteFile(path, kDefaultFile);
    }
    std::string path;
};

TEST_F(SequenceFormatTest, ApplyWithoutChangeSaysNotChangedAndTheLinearColourOrGradientAloneRewrites) {
    // A choice built from the state matches it field for field, so Apply finds no difference.
    SequenceFormatChoice choice = SequenceChoiceFromState(session.formats.sequence);
    EXPECT_EQ(SaveSequenceFormat(session.formats.sequence, choice, SequenceSaveMode::Apply),
              FormatSaveOutcome::Unchanged);
    EXPECT_EQ(platform->MessageTexts(), std::vector<std::string>{"Not changed!"});

    // The linear colour and the gradient are not kept in the file: changing either one counts as a
    // change and writes, yet the file reads back unchanged.
    for (bool linear : {true, false}) {
        platform->Clear();
        // The choice is rebuilt from the state on each pass, so the second pass keeps the linear
        // index saved by the first, and both values show after the loop.
        SequenceFormatChoice changed = SequenceChoiceFromState(session.formats.sequence);
        if (linear)
            changed.linearColourIndex = 3;
        else
            changed.gradientChecked = 1;
        EXPECT_EQ(SaveSequenceFormat(session.formats.sequence, changed, SequenceSaveMode::Apply),
                  FormatSaveOutcome::Written)
            << linear;
        EXPECT_EQ(platform->MessageTexts(), std::vector<std::string>{"Saved!"});
        EXPECT_EQ(ReadFile(path), kDefaultFile);
    }
    EXPECT_EQ(session.formats.sequence.seqLinearColourIndex, 3);
    EXPECT_EQ(session.formats.sequence.gradientLinearColour, 1);
}

// One typed-number case: the three list entries, the notice expected last, the file's expected
// second line and the expected space fraction; an empty second line means the save is refused.
struct TypedCase {
    const char* name;
    WidthListEntry width, interval, radius;
    const char* notice;  // the last notice
    const char* secondLine;
    float spaceFraction;
};

class TypedNumbers : public SequenceFormatTest, public ::testing::WithParamInterface<TypedCase> {};

TEST_P(TypedNumbers, AreCheckedAgainstTheirRanges) {
    const TypedCase& c = GetParam();
    SequenceFormatChoice choice = SequenceChoiceFromState(session.formats.sequence);
    // An entry with index -1 carries typed text and selects no item; the others name a list item
    // together with its text.
    choice.lists = {c.width, c.interval, c.radius};
    FormatSaveOutcome outcome = SaveSequenceFormat(session.formats.sequence, choice, SequenceSaveMode::Apply);
    ASSERT_FALSE(platform->messages.empty());
    if (std::string(c.secondLine).empty()) {
        EXPECT_EQ(outcome, FormatSaveOutcome::Refused);
        EXPECT_EQ(platform->MessageTexts().back(), c.notice);
        EXPECT_EQ(ReadFile(path), kDefaultFile);
        // A refusal leaves the fraction at its default of 0.08, which is (2 + 2) / 50 for width 2
        // and interval 2.
        EXPECT_FLOAT_EQ(session.formats.sequence.sequenceSpaceFraction, 0.08f);
    } else {
        EXPECT_EQ(outcome, FormatSaveOutcome::Written);
        EXPECT_EQ(platform->MessageTexts().back(), "Saved!");
        EXPECT_EQ(ReadFile(path), std::string("green_yellow\n") + c.secondLine + "\nshow_mis\nshow_gap\n0.8\n");
        // In every case the fraction is (width + interval) / 50: 2.5_1 gives 0.07 and 2_0.0 gives
        // 0.04.
        EXPECT_FLOAT_EQ(session.formats.sequence.sequenceSpaceFraction, c.spaceFraction);
    }
}

const WidthListEntry kItem1{1, "2"};
const WidthListEntry kItem2{2, "2"};
// Items 1 and 2 both read "2"; the radius list's item 3 reads "0.8".
const WidthListEntry kRadius{3, "0.8"};

// The width's range is open at zero, while a typed interval of zero passes; an interval of 7 is
// refused under the width's label with a closed range. Each test is named after its case's name
// field.
INSTANTIATE_TEST_SUITE_P(
    Cases, TypedNumbers,
    ::testing::Values(TypedCase{"TypedWidthAndInterval", {-1, "2.5"}, {-1, "1"}, kRadius, "", "2.5_1", 0.07f},
                      TypedCase{"WidthAboveItsRange",
                                {-1, "6.5"},
                                kItem2,
                                kRadius,
                                "The range of Circle seq for R-Width input is (0.0,6.0].",
                                "",
                                0},
                      TypedCase{"IntervalZeroTyped", kItem1, {-1, "0.0"}, kRadius, "", "2_0.0", 0.04f},
                      TypedCase{"RadiusAboveItsRange",
                                kItem1,
                                kItem2,
                                {-1, "0.95"},
                                "The range of Circle seq for R-Gene radius input is [0.5,0.9].",
                                "",
                                0},
                      TypedCase{"IntervalRefusedUnderTheWidthsLabel",
                                kItem1,
                                {-1, "7"},
                                kRadius,
                                "The range of Circle seq for R-Width input is [0.0,6.0].",
                                "",
                                0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SequenceFormatTest, ATypedTextEqualToAnItemSelectsIt) {
    SequenceFormatChoice choice = SequenceChoiceFromState(session.formats.sequence);
    // "4" is typed with no item selected, and it equals the text of width item 3.
    choice.lists.width = {-1, "4"};
    // Quiet mode saves without posting any message on success.
    EXPECT_EQ(SaveSequenceFormat(session.formats.sequence, choice, SequenceSaveMode::Quiet),
              FormatSaveOutcome::Written);
    EXPECT_TRUE(platform->messages.empty());
    // The save writes the matched index back into the choice as well as into the state.
    EXPECT_EQ(choice.lists.width.selectedIndex, 3);
    EXPECT_EQ(session.formats.sequence.seqWidthIndex, 3);
    // (4 + 2) / 50 gives 0.12.
    EXPECT_FLOAT_EQ(session.formats.sequence.sequenceSpaceFraction, 0.12f);
}

TEST_F(SequenceFormatTest, AFailedWriteIsReportedInBothModesAndChangesNothing) {
    // A directory in the file's place makes the write fail.
    std::filesystem::remove(path);
    std::filesystem::create_directory(path);
    SequenceFormatChoice choice = SequenceChoiceFromState(session.formats.sequence);
    choice.circleColourIndex = 3;
    choice.gradientChecked = 1;
    for (SequenceSaveMode mode : {SequenceSaveMode::Apply, SequenceSaveMode::Quiet}) {
        platform->Clear();
        // Both modes report the failure with the same error text.
        EXPECT_EQ(SaveSequenceFormat(session.formats.sequence, choice, mode), FormatSaveOutcome::WriteFailed);
        EXPECT_EQ(platform->MessageTexts(), std::vector<std::string>{"Failed to write " + path + "."});
        // The state keeps its earlier circle index and gradient flag, so nothing from the failed
        // choice is applied.
        EXPECT_EQ(session.formats.sequence.seqCircleColourIndex, 10);
        EXPECT_EQ(session.formats.sequence.gradientLinearColour, 0);
    }
}

// Turns 0-to-1 components into 0-to-255 values, rounded to the nearest whole number.
std::vector<int> Components(const std::vector<float>& colours) {
    std::vector<int> values;
    for (float c : colours) values.push_back(static_cast<int>(std::lround(c * 255)));
    return values;
}

TEST(SequenceColours, RedCircleAndDarkGreenLinearWithTheGradientThirds) {
    Session session;
    // Both builders write into the session's seqColours, the circle into entry 0 and the linear
    // into entry 1, and return the swatches for a 60 by 20 preview.
    std::vector<SwatchFill> circle = BuildCircleSeqColours(session.formats.seqColours, "Red", 60, 20);
    std::vector<SwatchFill> linear = BuildLinearSeqColours(session.formats.seqColours, "dark green", true, 60, 20);
    ASSERT_EQ(session.formats.seqColours.size(), 2u);
    // The circle entry holds four RGB colours, twelve components in all; its preview shows the
    // first and the third.
    EXPECT_EQ(Components(session.formats.seqColours[0]),
              (std::vector<int>{238, 26, 26, 205, 15, 15, 238, 106, 167, 205, 96, 144}));
    EXPECT_EQ(Components(session.formats.seqColours[1]), (std::vector<int>{0, 100, 0, 0, 59, 0}));
    ASSERT_EQ(circle.size(), 2u);
    // Two circle swatches split the 60-pixel width into halves of 30.
    EXPECT_EQ(circle[0].right, 30);
    EXPECT_EQ(circle[0].colour, (Rgb255{238, 26, 26}));
    EXPECT_EQ(circle[1].colour, (Rgb255{238, 106, 167}));
    // With the gradient on, the linear preview has three swatches, each 20 pixels wide, at left 0,
    // 20 and 40.
    ASSERT_EQ(linear.size(), 3u);
    EXPECT_EQ(linear[0].colour, (Rgb255{0, 100, 0}));
    EXPECT_EQ(linear[1].left, 20);
    // Each third is the one before it lightened: 0 becomes 38 and 100 becomes 138, then 76 and
    // 176.
    EXPECT_EQ(linear[1].colour, (Rgb255{38, 138, 38}));
    EXPECT_EQ(linear[2].left, 40);
    EXPECT_EQ(linear[2].colour, (Rgb255{76, 176, 76}));
    // Another linear colour replaces entry 1 only.
    BuildLinearSeqColours(session.formats.seqColours, "pink", false, 60, 20);
    // The vector keeps two entries, and entry 0 still holds the red circle colour.
    EXPECT_EQ(session.formats.seqColours.size(), 2u);
    EXPECT_EQ(Components(session.formats.seqColours[0])[0], 238);
}

TEST(SequenceColours, LighteningHoldsWithinAByte) {
    EXPECT_EQ(LightenComponent(0), 38);
    // 174 gains 38, the same step the low gradient components take.
    EXPECT_EQ(LightenComponent(174), 212);
    EXPECT_EQ(LightenComponent(200), 222);  // (2 - sqrt(200/255)) * 200 = 222.9
    // The top value stays at 255, so lightening never leaves a byte.
    EXPECT_EQ(LightenComponent(255), 255);
}

class SequenceFormatFormTest : public SequenceFormatTest {
protected:
    void SetUp() override {
        // Qt widgets need an application object, so one is ensured before the base setup and the
        // form are made.
        EnsureQtApplication();
        SequenceFormatTest::SetUp();
    }
};

TEST_F(SequenceFormatFormTest, OpensOnTheStateMirrorsItQuietlyAndAppliesWhatIsShown) {
    // Ticked but not applied: gradientChecked is 1 while gradientLinearColour stays 0.
    session.formats.sequence.gradientChecked = 1;  // ticked, not applied
    // The hand-edited file differs from the state, and opening the form rewrites it from the state
    // without posting a message.
    WriteFile(path, "Blue\n");                     // edited by hand
    CDLGSeqDrawFormat form(session);
    EXPECT_EQ(form.windowTitle().toStdString(), "Sequence draw format");
    EXPECT_EQ(form.circleColourList->currentText().toStdString(), "green_yellow");
    EXPECT_EQ(form.linearColourList->currentText().toStdString(), "dark green");
    EXPECT_EQ(form.widthList->currentText().toStdString(), "2");
    EXPECT_EQ(form.geneRadiusList->currentText().toStdString(), "0.8");
    // The box shows gradientChecked, not the applied gradientLinearColour.
    EXPECT_TRUE(form.gradientBox->isChecked());
    EXPECT_EQ(ReadFile(path), kDefaultFile);
    EXPECT_TRUE(platform->messages.empty());
    EXPECT_EQ(session.formats.sequence.gradientLinearColour, 0);
    EXPECT_EQ(session.formats.sequence.gradientChecked, 1);

    // The colours follow the lists at once; the file waits for Apply.
    form.circleColourList->setCurrentText(QStringLiteral("Red"));
    // Changing the circle list rebuilds seqColours entry 0 at once, and the linear preview still
    // shows the three gradient swatches.
    EXPECT_EQ(Components(session.formats.seqColours[0])[0], 238);
    ASSERT_EQ(form.linearPreview->Fills().size(), 3u);
    // Nothing reaches the file until Apply.
    EXPECT_EQ(ReadFile(path), kDefaultFile);

    // The typed "1" matches interval item 1, as the saved seqIntervalIndex shows.
    form.intervalList->setEditText(QStringLiteral("1"));
    form.showGapBox->setChecked(false);
    form.applyButton->click();
    EXPECT_EQ(platform->MessageTexts(), std::vector<std::string>{"Saved!"});
    // The unticked gap box writes no_gap on the fourth line.
    EXPECT_EQ(ReadFile(path), "Red\n2_1\nshow_mis\nno_gap\n0.8\n");
    EXPECT_EQ(session.formats.sequence.seqCircleColourIndex, 3);
    // Apply also carries the ticked gradient box into gradientLinearColour.
    EXPECT_EQ(session.formats.sequence.gradientLinearColour, 1);
    EXPECT_EQ(session.formats.sequence.seqIntervalIndex, 1);
}

}  // namespace
}  // namespace tallowby::test
