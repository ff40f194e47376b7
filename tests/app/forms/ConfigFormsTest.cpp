// The Tool Path, Database Format and notice forms driven through their real controls.

#include "app/Session.h"
#include "app/forms/CDLGConfigDBFormat.h"
#include "app/forms/CDLGConfigPath.h"
#include "app/forms/CDLGErrCircConfig.h"
#include "base/Notice.h"
#include "base/ToolPaths.h"
#include "support/QtApp.h"
#include "support/TestWorkspace.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTextEdit>
#include <filesystem>

namespace tallowby::test {
namespace {

// Creates the Qt application before the workspace fixture's own set-up, because widgets can only
// be built once a QApplication exists, and each test builds forms.
class FormTest : public WorkspaceTest {
protected:
    void SetUp() override {
        EnsureQtApplication();
        WorkspaceTest::SetUp();
    }
};

using ToolPathFormTest = FormTest;

// True only when the label, the edit and the open button are all enabled. A single disabled
// control makes it false, so a false result does not show that all three are off.
bool CustomControlsEnabled(const CDLGConfigPath::ToolGroup& group) {
    return group.label->isEnabled() && group.edit->isEnabled() && group.open->isEnabled();
}

// On first opening, the stored blast path and the blast edit both hold workspace + "blast_bin".
// The first blast radio is checked and the blast edit is disabled. The R and Circos custom
// controls are off, and R's edit starts empty.
TEST_F(ToolPathFormTest, FirstOpeningShowsTheWorkspaceBlastFolderDisabled) {
    CDLGConfigPath form(session);
    EXPECT_EQ(form.windowTitle().toStdString(), "Tool Path");
    EXPECT_EQ(form.blast.edit->text().toStdString(), workspace + "blast_bin");
    EXPECT_EQ(session.inputs.toolPaths.blastBinPath, workspace + "blast_bin");
    EXPECT_TRUE(form.blast.modes[0]->isChecked());
    EXPECT_EQ(form.blast.modes[0]->text().toStdString(), "Default (blast_bin)");
    EXPECT_FALSE(form.blast.edit->isEnabled());
    EXPECT_FALSE(CustomControlsEnabled(form.r));
    EXPECT_FALSE(CustomControlsEnabled(form.circos));
    EXPECT_TRUE(form.r.edit->text().isEmpty());
}

// For blast, modes[2] is the radio that enables the custom controls and modes[1] disables them
// again. For Circos, modes[1] enables them. Clicking in one group must leave the R group's
// controls disabled.
TEST_F(ToolPathFormTest, RadiosEnableTheirGroupOnly) {
    CDLGConfigPath form(session);
    form.blast.modes[2]->click();
    EXPECT_TRUE(CustomControlsEnabled(form.blast));
    EXPECT_FALSE(CustomControlsEnabled(form.r));
    form.blast.modes[1]->click();
    EXPECT_FALSE(CustomControlsEnabled(form.blast));
    form.circos.modes[1]->click();
    EXPECT_TRUE(CustomControlsEnabled(form.circos));
}

// Browsing fills the edit, and the first apply stores both the Folder mode and the path and
// reports "Saved!". A second apply with nothing changed reports "Not changed!" instead.
TEST_F(ToolPathFormTest, OpenFillsTheEditAndApplySavesIt) {
    std::string folder = workspace + "Rbin";
    std::filesystem::create_directories(folder);
    CDLGConfigPath form(session);
    form.r.modes[1]->click();
    // The scripted platform answers the next folder browser with this folder, so the click on open
    // below receives it.
    platform->folders.push_back(folder);
    form.r.open->click();
    EXPECT_EQ(form.r.edit->text().toStdString(), folder);
    form.applyButton->click();
    EXPECT_EQ(platform->MessageTexts(), std::vector<std::string>{"Saved!"});
    EXPECT_EQ(session.inputs.toolPaths.rPathMode, ToolLocation::Folder);
    EXPECT_EQ(session.inputs.toolPaths.rBinPath, folder);
    // Empties the recorded messages, so the next check sees only what the second apply reports.
    platform->Clear();
    form.applyButton->click();
    EXPECT_EQ(platform->MessageTexts(), std::vector<std::string>{"Not changed!"});
}

// No folder is queued on the platform, so the browser returns nothing and the edit keeps the
// workspace default.
TEST_F(ToolPathFormTest, CancelledFolderBrowserChangesNothing) {
    CDLGConfigPath form(session);
    form.blast.modes[2]->click();
    form.blast.open->click();
    EXPECT_EQ(form.blast.edit->text().toStdString(), workspace + "blast_bin");
}

// A space in a custom blast folder is refused at apply. The only message is a SettingsProblem
// naming the path, so no "Saved!" follows it.
TEST_F(ToolPathFormTest, BlankInCustomBlastFolderIsRefusedWithoutSaved) {
    std::string folder = workspace + "my blast";
    std::filesystem::create_directories(folder);
    CDLGConfigPath form(session);
    form.blast.modes[2]->click();
    form.blast.edit->setText(QString::fromStdString(folder));
    form.applyButton->click();
    // Exactly one message, which shows that no "Saved!" was added after the refusal.
    ASSERT_EQ(platform->messages.size(), 1u);
    EXPECT_EQ(platform->messages[0].text, "The blast path " + folder + " should not contain space.");
    EXPECT_EQ(platform->messages[0].kind, MessageKind::SettingsProblem);
}

// The inner block destroys the first form before the second is built from the same session, so the
// reopened form can only show what the session holds.
TEST_F(ToolPathFormTest, ReopeningShowsWhatApplyStored) {
    std::string folder = workspace + "circos";
    std::filesystem::create_directories(folder);
    {
        CDLGConfigPath form(session);
        form.circos.modes[1]->click();
        form.circos.edit->setText(QString::fromStdString(folder));
        form.r.edit->setText(QStringLiteral("/not/applied"));
        // R goes to the custom mode and back to the first one, so its typed text reaches apply
        // while its mode stays the default. The reopened form still shows that text.
        form.r.modes[1]->click();
        form.r.modes[0]->click();
        form.applyButton->click();
        // Typed after the last apply and never applied, so the reopened blast edit shows the
        // workspace default instead.
        form.blast.edit->setText(QStringLiteral("/typed/after/apply"));
    }
    CDLGConfigPath reopened(session);
    EXPECT_TRUE(reopened.circos.modes[1]->isChecked());
    EXPECT_TRUE(CustomControlsEnabled(reopened.circos));
    EXPECT_EQ(reopened.circos.edit->text().toStdString(), folder);
    EXPECT_EQ(reopened.r.edit->text().toStdString(), "/not/applied");
    EXPECT_EQ(reopened.blast.edit->text().toStdString(), workspace + "blast_bin");
}

// The threads of a sequence search: one blastn run per core until the field says otherwise.
TEST_F(ToolPathFormTest, ThreadsStartAtAllCoresAndApplyStoresThem) {
    CDLGConfigPath form(session);
    // Zero is the starting value and is shown as the text "all cores" rather than as a number.
    EXPECT_EQ(form.threadsBox->value(), 0);
    EXPECT_EQ(form.threadsBox->text().toStdString(), "all cores");
    form.threadsBox->setValue(3);
    form.applyButton->click();
    EXPECT_EQ(platform->MessageTexts(), std::vector<std::string>{"Saved!"});
    EXPECT_EQ(session.inputs.toolPaths.blastThreads, 3);
    // A fresh form built on the same session reads the stored count back, here 3.
    EXPECT_EQ(CDLGConfigPath(session).threadsBox->value(), 3);
}

// Help gives a single Information message listing, for each tool, the menu commands that use it.
TEST_F(ToolPathFormTest, HelpListsWhatUsesEachTool) {
    CDLGConfigPath form(session);
    form.helpButton->click();
    ASSERT_EQ(platform->messages.size(), 1u);
    EXPECT_EQ(platform->messages[0].kind, MessageKind::Information);
    EXPECT_EQ(platform->messages[0].text,
              "Blast used:\nbuild -> blast index\nblast -> blast\ndraw -> query -> seq\n\n"
              "R used:\ndraw -> query -> site (type: circle)\nblast -> blast\ndraw -> query -> seq (draw "
              "circle/seq)\ntools -> custom circle struct\n\nCircos used:\ntools -> predicted tools view\n\n");
}

using DatabaseFormFormTest = FormTest;

// Every control writes the session at once: there is no apply button, and no message is shown. The
// chromosome-set button sets the format and the "Database list" label and empties the database
// path. The sequence button sets the "Database(.fa)" label.
TEST_F(DatabaseFormFormTest, ChangesApplyAtOnce) {
    // Set before the form is built, so the empty path checked below shows that the click cleared
    // it.
    session.inputs.databasePath = "/data/genome.fa";
    CDLGConfigDBFormat form(session);
    EXPECT_TRUE(form.sequenceButton->isChecked());
    EXPECT_TRUE(form.autoSiteCutBox->isChecked());
    EXPECT_TRUE(form.blastOverlapBox->isChecked());
    EXPECT_EQ(form.autoSiteCutBox->text().toStdString(), "Auto input site cut ( - ,  _ , ' ' , \\t , : )");

    form.chromSetButton->click();
    EXPECT_EQ(session.inputs.databaseFormat, DatabaseFormat::ChromosomeSet);
    EXPECT_EQ(session.inputs.databaseLabel, "Database list");
    EXPECT_EQ(session.inputs.databasePath, "");

    session.inputs.databasePath = "/data/list.txt";
    form.chromSetButton->click();  // the button already chosen still empties the database
    EXPECT_EQ(session.inputs.databasePath, "");

    // Each checkbox click flips its session flag straight away. Both start checked and end
    // unchecked.
    form.autoSiteCutBox->click();
    EXPECT_FALSE(session.inputs.autoSiteCut);
    form.blastOverlapBox->click();
    EXPECT_FALSE(session.inputs.blastOverlapAdjust);
    form.sequenceButton->click();
    EXPECT_EQ(session.inputs.databaseLabel, "Database(.fa)");
    EXPECT_TRUE(platform->messages.empty());

    // A new form reads its radio and checkboxes from the session, not from the earlier form.
    CDLGConfigDBFormat reopened(session);
    EXPECT_TRUE(reopened.sequenceButton->isChecked());
    EXPECT_FALSE(reopened.autoSiteCutBox->isChecked());
    EXPECT_FALSE(reopened.blastOverlapBox->isChecked());
}

// The picture format of the drawings: chosen for the run at once, PDF at start; the resolution
// counts for PNG only.
TEST_F(DatabaseFormFormTest, PictureFormatIsHeldForTheRun) {
    CDLGConfigDBFormat form(session);
    EXPECT_EQ(form.pictureFormatList->currentText().toStdString(), "PDF");
    EXPECT_FALSE(form.pictureDpiBox->isEnabled());
    // Index 2 of the list is PNG and index 1 is SVG, as the session checks show. The dpi box is
    // enabled only while PNG is chosen.
    form.pictureFormatList->setCurrentIndex(2);
    EXPECT_EQ(session.formats.picture.format, PictureFormat::Png);
    EXPECT_TRUE(form.pictureDpiBox->isEnabled());
    form.pictureDpiBox->setValue(600);
    EXPECT_EQ(session.formats.picture.dpi, 600);
    // Switching to SVG keeps the stored dpi of 600, which the reopened form still shows.
    form.pictureFormatList->setCurrentIndex(1);
    EXPECT_EQ(session.formats.picture.format, PictureFormat::Svg);
    EXPECT_TRUE(platform->messages.empty());

    CDLGConfigDBFormat reopened(session);
    EXPECT_EQ(reopened.pictureFormatList->currentText().toStdString(), "SVG");
    EXPECT_EQ(reopened.pictureDpiBox->value(), 600);
}

using NoticeFormTest = FormTest;

// The notice gives the text, the OK button's label and a kind. OK runs the action registered for
// that kind and accepts the form, while Cancel rejects it and runs nothing. A notice of kind None
// runs no action.
TEST_F(NoticeFormTest, OkRunsTheActionOfItsKindAndCancelDoesNot) {
    int runs = 0;
    // The value returned is passed back to RegisterNoticeAction on the last line, so the counting
    // action does not stay registered after this test.
    auto kept = RegisterNoticeAction(NoticeKind::AdjustInputSite, [&runs](Session&) { ++runs; });
    const Notice notice{"Adjust the site?\nline two", "Adjust", NoticeKind::AdjustInputSite};
    {
        CDLGErrCircConfig form(session, notice);
        EXPECT_EQ(form.windowTitle().toStdString(), "Tallowby-Message");
        EXPECT_EQ(form.textArea->toPlainText().toStdString(), "Adjust the site?\nline two");
        EXPECT_EQ(form.okButton->text().toStdString(), "Adjust");
        form.cancelButton->click();
        EXPECT_EQ(form.result(), QDialog::Rejected);
    }
    EXPECT_EQ(runs, 0);
    CDLGErrCircConfig form(session, notice);
    form.okButton->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(runs, 1);
    // Kind None has no action behind it, so OK leaves the count at 1.
    CDLGErrCircConfig plain(session, Notice{"Only read this", "OK", NoticeKind::None});
    plain.okButton->click();
    EXPECT_EQ(runs, 1);
    RegisterNoticeAction(NoticeKind::AdjustInputSite, kept);
}

}  // namespace
}  // namespace tallowby::test
