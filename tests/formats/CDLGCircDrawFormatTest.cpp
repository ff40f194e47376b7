// The form "Circle draw format" driven through its real controls offscreen: what it writes into
// circ_format.txt, byte for byte, and the messages it shows.

#include "base/Records.h"
#include "base/Workspace.h"
#include "formats/CircleFormat.h"
#include "formats/ColourNames.h"
#include "formats/forms/CDLGCircDrawFormat.h"
#include "formats/forms/ColourSwatchView.h"
#include "support/QtApp.h"
#include "support/TestWorkspace.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QRadioButton>

#include <filesystem>
#include <functional>

namespace tallowby::test {
namespace {

const char kDefaultFile[] = "Blue\n10_4\t5_5\nunclockwise\nshow_UTR\nno_gene_direction\n3D\n\n";

// Runs the event loop until the condition holds or the time is up.
bool WaitFor(const std::function<bool()>& condition, int milliseconds) {
    // Polling stops at the first true condition, so a repaint that arrives early ends the wait
    // without using the whole limit.
    QElapsedTimer clock;
    clock.start();
    while (!condition() && clock.elapsed() < milliseconds) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // The condition is checked once more after the loop, so a condition that turns true during the
    // last round of events still counts as success after the deadline.
    return condition();
}

class CircDrawFormatFormTest : public WorkspaceTest {
protected:
    // Widgets cannot be built without a Qt application, so one is ensured once for the whole suite
    // before any test builds a form.
    static void SetUpTestSuite() { EnsureQtApplication(); }
    void SetUp() override {
        WorkspaceTest::SetUp();
        path = WorkspaceFile(kCircleFormatFile);
        // Each test starts with the file exactly matching the default session state. Opening the
        // form then finds nothing to mirror, so any later write or message comes from the actions
        // in the test.
        WriteFile(path, kDefaultFile);
    }
    void TearDown() override { WorkspaceTest::TearDown(); }
    std::string path;
};

TEST_F(CircDrawFormatFormTest, OpensOnTheStateSilentlyAndPaintsTheSwatchSoonAfter) {
    CDLGCircDrawFormat form(session);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Circle draw format"));
    // The width lists open on the items the state stores: 10 for the single circle width, and 5
    // each for the site width and the interval, matching line two of the default file.
    EXPECT_EQ(form.singleWidthList->currentText(), QStringLiteral("10"));
    EXPECT_EQ(form.siteWidthList->currentText(), QStringLiteral("5"));
    EXPECT_EQ(form.intervalList->currentText(), QStringLiteral("5"));
    EXPECT_EQ(form.siteWidthList->count(), 8);
    EXPECT_EQ(form.intervalList->count(), 11);
    EXPECT_EQ(form.colourList->count(), 11);
    EXPECT_EQ(form.colourList->currentText(), QStringLiteral("Blue"));
    EXPECT_TRUE(form.draw3DButton->isChecked());
    // The file spells this direction "unclockwise", and it maps to the anticlockwise button.
    EXPECT_TRUE(form.anticlockwiseButton->isChecked());
    EXPECT_TRUE(form.showUtrBox->isChecked());
    EXPECT_FALSE(form.showDirectionBox->isChecked());
    // State and file already agree, so the quiet save made on opening neither writes nor shows a
    // message, and the file stays byte for byte the same.
    EXPECT_TRUE(platform->messages.empty());
    EXPECT_EQ(ReadFile(path), kDefaultFile);

    EXPECT_TRUE(WaitFor([&] { return !form.swatch->Fills().empty(); }, 2000));
    // The shaded swatch has 22 fills for each of its three groups, 66 in all.
    EXPECT_EQ(form.swatch->Fills().size(), 66u);  // three groups, each with band and 20 gradient steps
}

TEST_F(CircDrawFormatFormTest, ApplyWritesEveryControlIntoTheFile) {
    CDLGCircDrawFormat form(session);
    // Text typed into the site width box stands apart from the list items. Apply must check it
    // against the range (0.0,10.0] and report it in a notice before saving.
    form.siteWidthList->setEditText(QStringLiteral("7.5"));
    form.singleWidthList->setCurrentIndex(0);
    form.colourList->setCurrentIndex(3);
    form.draw2DButton->click();
    form.clockwiseButton->click();
    form.showUtrBox->click();
    form.showDirectionBox->click();
    form.applyButton->click();

    // The typed value's notice comes before "Saved!", and both come from a single Apply.
    EXPECT_EQ(
        platform->MessageTexts(),
        (std::vector<std::string>{"You input a new Site with isoforms-Width value: 7.5.\nIt will be saved only for "
                                  "current and will be replaced when you open the window again.",
                                  "Saved!"}));
    EXPECT_EQ(platform->messages.back().kind, MessageKind::Information);
    // Item 0 of the single width list writes 3 and the typed 7.5 goes in as is, while the other
    // unexplained number after 3 stays untouched.
    EXPECT_EQ(ReadFile(path), "Red\n3_4\t7.5_5\nclockwise\nno_UTR\nshow_gene_direction\n2D\n\n");
    const CircleFormat& state = session.formats.circle;
    EXPECT_EQ(state.circleColourIndex, 3);
    EXPECT_EQ(state.singleWidthIndex, 0);
    EXPECT_EQ(state.siteWidthIndex, 2);  // a typed value keeps the last chosen item
    EXPECT_EQ(state.circleDraw2D, 1);
    EXPECT_EQ(state.circleClockwise, 1);
    EXPECT_EQ(state.circleShowUtr, 0);
    EXPECT_EQ(state.circleShowDirection, 1);
    // The space fraction follows the written widths: (7.5 + 5) / 50 = 0.25, the same rule as (5 +
    // 5) / 50 = 0.2 for the defaults.
    EXPECT_FLOAT_EQ(state.circleSpaceFraction, 0.25f);

    platform->Clear();
    form.applyButton->click();
    // A second Apply with identical controls finds the file and state already equal, so nothing is
    // written and only "Not changed!" appears.
    EXPECT_EQ(platform->MessageTexts().back(), "Not changed!");

    // The next opening shows the stored items again and mirrors them into the file silently.
    platform->Clear();
    CDLGCircDrawFormat reopened(session);
    EXPECT_EQ(reopened.siteWidthList->currentText(), QStringLiteral("5"));
    EXPECT_TRUE(reopened.draw2DButton->isChecked());
    EXPECT_TRUE(platform->messages.empty());
    // The typed 7.5 was never stored as an item, so reopening shows item 2 ("5") and silently
    // rewrites the file with 5 in its place.
    EXPECT_EQ(ReadFile(path), "Red\n3_4\t5_5\nclockwise\nno_UTR\nshow_gene_direction\n2D\n\n");
}

TEST_F(CircDrawFormatFormTest, RefusedTypedWidthWritesNothing) {
    CDLGCircDrawFormat form(session);
    // This clockwise click is part of the same Apply, so the refusal below must discard it too.
    form.clockwiseButton->click();
    form.siteWidthList->setEditText(QStringLiteral("12"));
    form.applyButton->click();
    EXPECT_EQ(platform->MessageTexts(),
              std::vector<std::string>{"The range of Site with isoforms-Width input is (0.0,10.0]."});
    EXPECT_EQ(platform->messages[0].kind, MessageKind::Notice);
    // A refused typed value stops the whole Apply: no file write, no "Saved!", and even the
    // direction click leaves the state unchanged.
    EXPECT_EQ(ReadFile(path), kDefaultFile);
    EXPECT_EQ(session.formats.circle.circleClockwise, 0);
}

TEST_F(CircDrawFormatFormTest, DefaultRestoresTheDefaultsAndSaysSoOnlyWhenSomethingChanged) {
    CDLGCircDrawFormat form(session);
    form.colourList->setCurrentIndex(6);
    form.intervalList->setCurrentIndex(0);
    form.showDirectionBox->click();
    form.applyButton->click();
    // Item 6 is Grey and interval item 0 writes 0, so the file differs from the default before
    // Default is pressed.
    ASSERT_EQ(ReadFile(path), "Grey\n10_4\t5_0\nunclockwise\nshow_UTR\nshow_gene_direction\n3D\n\n");

    platform->Clear();
    form.defaultButton->click();
    // Default runs a save in its own mode, which announces "Saved!" only when the restored values
    // actually differ from what was stored.
    EXPECT_EQ(platform->MessageTexts(), std::vector<std::string>{"Saved!"});
    EXPECT_EQ(ReadFile(path), kDefaultFile);
    EXPECT_EQ(form.colourList->currentText(), QStringLiteral("Blue"));
    EXPECT_EQ(form.intervalList->currentText(), QStringLiteral("5"));
    EXPECT_FALSE(form.showDirectionBox->isChecked());
    // Restoring the defaults brings the fraction back to (5 + 5) / 50 = 0.2.
    EXPECT_FLOAT_EQ(session.formats.circle.circleSpaceFraction, 0.2f);

    platform->Clear();
    form.defaultButton->click();
    // Everything is already at its default, so the second press writes nothing and stays silent.
    EXPECT_TRUE(platform->messages.empty());
}

TEST_F(CircDrawFormatFormTest, DrawModeClickRepaintsTheSwatchFlat) {
    CDLGCircDrawFormat form(session);
    form.draw2DButton->click();
    // A draw mode click goes into the session state at once, unlike the file.
    EXPECT_EQ(session.formats.circle.circleDraw2D, 1);
    // The flat swatch has one fill for each of its three groups, with no bands or gradients, and
    // it is repainted right away without waiting for events.
    ASSERT_EQ(form.swatch->Fills().size(), 3u);
    EXPECT_EQ(form.swatch->Fills()[0].colour, (Rgb255{0, 0, 255}));
    form.colourList->setCurrentIndex(1);  // Green
    EXPECT_EQ(form.swatch->Fills()[0].colour, (Rgb255{0, 205, 0}));
    // Switching back to 3D rebuilds all 66 shaded fills from the current colour.
    form.draw3DButton->click();
    EXPECT_EQ(form.swatch->Fills().size(), 66u);
    EXPECT_EQ(ReadFile(path), kDefaultFile);  // only Apply writes
}

// "Mature circle" holds for the run at once and never reaches circ_format.txt, whose lines stay as
// designed; Default brings back the designed drawing.
TEST_F(CircDrawFormatFormTest, MatureCircleIsHeldForTheRunAndNeverWritten) {
    CDLGCircDrawFormat form(session);
    EXPECT_FALSE(form.matureBox->isChecked());
    // The mature box sets the session value immediately, before any Apply.
    form.matureBox->click();
    EXPECT_EQ(session.formats.circle.circleMature, 1);
    EXPECT_EQ(ReadFile(path), kDefaultFile);
    form.applyButton->click();
    // Even after Apply the file has no line for the mature setting, so it stays the default text.
    EXPECT_EQ(ReadFile(path), kDefaultFile);

    CDLGCircDrawFormat reopened(session);
    // A newly opened form reads the mature setting from the session state, not from the file.
    EXPECT_TRUE(reopened.matureBox->isChecked());
    reopened.defaultButton->click();
    EXPECT_FALSE(reopened.matureBox->isChecked());
    EXPECT_EQ(session.formats.circle.circleMature, 0);
}

TEST_F(CircDrawFormatFormTest, FailedWriteIsReportedInsteadOfSaved) {
    // A folder put where the file should be makes every write to that path fail, while the path
    // itself still exists.
    std::filesystem::remove(path);
    std::filesystem::create_directory(path);
    CDLGCircDrawFormat form(session);  // the quiet save on opening reports it too
    // The failure shows up when the form opens, because its quiet save tries to mirror the state
    // into the file.
    ASSERT_EQ(platform->MessageTexts(), std::vector<std::string>{"Failed to write " + path + "."});
    platform->Clear();
    form.colourList->setCurrentIndex(2);
    form.applyButton->click();
    EXPECT_EQ(platform->MessageTexts(), std::vector<std::string>{"Failed to write " + path + "."});
    EXPECT_EQ(platform->messages[0].kind, MessageKind::Error);
    // After a failed write the state keeps colour index 0 (Blue), so the session never holds a
    // colour the file lacks.
    EXPECT_EQ(session.formats.circle.circleColourIndex, 0);
}

}  // namespace
}  // namespace tallowby::test
