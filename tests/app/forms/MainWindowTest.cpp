// The main window's menu and the forms it opens, run modally through the platform.

#include "app/Session.h"
#include "app/forms/CDLGConfigPath.h"
#include "app/forms/CTallowbyDlg.h"
#include "app/forms/FormCatalog.h"
#include "base/ViewerLoops.h"
#include "support/QtApp.h"
#include "support/TestWorkspace.h"

#include <QAction>
#include <QCloseEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>

namespace tallowby::test {
namespace {

// Builds the Qt application before the workspace fixture's set-up, because the main window and its
// forms are widgets.
class MainWindowTest : public WorkspaceTest {
protected:
    void SetUp() override {
        EnsureQtApplication();
        WorkspaceTest::SetUp();
    }
};

// "build/blast index" style paths of every menu entry, with "-" for separators.
void CollectMenu(QMenu* menu, const QString& prefix, QStringList& entries) {
    // A submenu adds its text and "/" to the prefix and recurses. An action in "blast index" under
    // "build" gives "build/blast index".
    for (QAction* action : menu->actions()) {
        // Separators become "-" entries, so their positions are compared too.
        if (action->isSeparator())
            entries << prefix + QStringLiteral("-");
        else if (action->menu())
            CollectMenu(action->menu(), prefix + action->text() + QStringLiteral("/"), entries);
        else
            entries << prefix + action->text();
    }
}

// The menu bar must list every path of MenuCommands in the same order. Both lists are joined with
// "|", so a failure prints both in full.
TEST_F(MainWindowTest, MenuBarAsTabled) {
    CTallowbyDlg window(session);
    EXPECT_EQ(window.windowTitle().toStdString(), "Tallowby");
    QStringList entries;
    for (QAction* top : window.menuBar()->actions())
        CollectMenu(top->menu(), top->text() + QStringLiteral("/"), entries);
    QStringList expected;
    for (const MenuCommand& command : MenuCommands()) expected << QString::fromUtf8(command.path);
    EXPECT_EQ(entries.join(QLatin1Char('|')).toStdString(), expected.join(QLatin1Char('|')).toStdString());
    QStringList tops;
    for (QAction* top : window.menuBar()->actions()) tops << top->text();
    EXPECT_EQ(tops.join(QLatin1Char(' ')).toStdString(), "build draw blast tools config help");
}

// Actions are found by object name, which is the form's class name. Each one is enabled exactly
// when its form is built, and the three named forms must be among the enabled ones.
TEST_F(MainWindowTest, OnlyCommandsWithAFormAreEnabled) {
    CTallowbyDlg window(session);
    for (const MenuCommand& command : MenuCommands()) {
        if (!command.form) continue;
        auto* action = window.findChild<QAction*>(QString::fromUtf8(FormClassName(*command.form)));
        ASSERT_NE(action, nullptr) << command.path;
        EXPECT_EQ(action->isEnabled(), IsFormBuilt(*command.form)) << command.path;
    }
    for (const char* existing : {"CDLGConfigPath", "CDLGConfigDBFormat", "CDLGAbout"})
        EXPECT_TRUE(window.findChild<QAction*>(QString::fromUtf8(existing))->isEnabled()) << existing;
}

// The handler queued under "CDLGConfigPath" runs when the triggered command shows that form
// modally. It clicks blast's modes[1] and apply inside the form, then returns Accepted. The stored
// SearchPath mode shows that modes[1] is that mode.
TEST_F(MainWindowTest, CommandRunsItsFormModallyAndATestActsInsideNestedBoxes) {
    CTallowbyDlg window(session);
    bool handled = false;
    platform->modalHandlers["CDLGConfigPath"].push_back([&](ModalForm& modal) {
        auto* form = dynamic_cast<CDLGConfigPath*>(&static_cast<DialogModal&>(modal).Dialog());
        EXPECT_NE(form, nullptr);
        form->blast.modes[1]->click();
        form->applyButton->click();
        handled = true;
        return int(QDialog::Accepted);
    });
    window.findChild<QAction*>(QStringLiteral("CDLGConfigPath"))->trigger();
    EXPECT_TRUE(handled);
    EXPECT_EQ(platform->modalForms, std::vector<std::string>{"CDLGConfigPath"});
    EXPECT_EQ(platform->MessageTexts(), std::vector<std::string>{"Saved!"});
    EXPECT_EQ(session.inputs.toolPaths.blastPathMode, BlastLocation::SearchPath);
}

// Both the About and HelpAbout entries of the registry build a form with the same title and
// version label.
TEST_F(MainWindowTest, AboutFormsShowTheVersionText) {
    for (FormId about : {FormId::About, FormId::HelpAbout}) {
        auto entry = std::find_if(RegisteredForms().begin(), RegisteredForms().end(),
                                  [about](const FormEntry& e) { return e.id == about; });
        ASSERT_NE(entry, RegisteredForms().end());
        std::unique_ptr<FormDialog> form(entry->make(session));
        EXPECT_EQ(form->windowTitle().toStdString(), "About Tallowby");
        EXPECT_EQ(form->findChild<QLabel*>(QStringLiteral("aboutText"))->text().toStdString(),
                  "Tallowby，version 1.0 ");
    }
}

// Closing the shown window calls the viewer loop leaver exactly once. The leaver is reset to null
// before the check, so later tests do not count into this variable.
TEST_F(MainWindowTest, ClosingLeavesTheViewerLoopsFirst) {
    int leaves = 0;
    SetViewerLoopLeaver([&leaves] { ++leaves; });
    {
        CTallowbyDlg window(session);
        window.show();
        window.close();
    }
    SetViewerLoopLeaver(nullptr);
    EXPECT_EQ(leaves, 1);
}

}  // namespace
}  // namespace tallowby::test
