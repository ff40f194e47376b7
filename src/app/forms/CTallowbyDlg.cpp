/*
 * Builds the main window's menu bar from the kMenuCommands table and opens each command's form
 * modally on the shared session. BuildMenu splits each path at '/', takes the last part as the
 * item label, and lets MenuAt find or create the submenus along the way, so the table order sets
 * the menu order.
 */
#include "app/forms/CTallowbyDlg.h"

#include "app/forms/FormCatalog.h"
#include "app/forms/FormDialog.h"
#include "base/ViewerLoops.h"

#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMenuBar>

namespace tallowby {

namespace {
// Each path needs at least one '/', because the part before the label names a menu; for a
// separator entry the label is dropped.
const MenuCommand kMenuCommands[] = {
    {"build/blast index", FormId::BlastIndex},
    {"draw/query/site", FormId::DrawSite},
    {"draw/query/seq", FormId::DrawSequence},
    {"draw/-", std::nullopt},
    {"draw/format/circle struct", FormId::CircleFormat},
    {"draw/format/linear struct", FormId::LinearFormat},
    {"draw/format/sequence", FormId::SequenceFormat},
    {"blast/blast", FormId::Blast},
    {"tools/chrom length", FormId::ChromLengthTool},
    {"tools/expression level", FormId::ExpressionTool},
    {"tools/predict tools view", FormId::DistributionTool},
    {"tools/custom circle struct", FormId::CustomCircleTool},
    {"tools/circRNA table", FormId::CircleTableTool},
    {"config/path", FormId::ConfigPath},
    {"config/DB format", FormId::ConfigDatabaseFormat},
    {"help/about", FormId::HelpAbout},
};
}  // namespace

std::span<const MenuCommand> MenuCommands() { return kMenuCommands; }

CTallowbyDlg::CTallowbyDlg(Session& session, QWidget* parent) : QMainWindow(parent), session_(session) {
    setObjectName(QStringLiteral("CTallowbyDlg"));
    setWindowTitle(QStringLiteral("Tallowby"));
    setWindowIcon(ProgramIcon());
    setCentralWidget(new QWidget);
    BuildMenu();
    resize(480, 325);
}

QMenu* CTallowbyDlg::MenuAt(const QStringList& path) {
    QMenu* menu = nullptr;
    for (const QString& name : path) {
        // The first level is searched on the menu bar, and each deeper level inside the menu found
        // so far.
        const QList<QAction*> actions = menu ? menu->actions() : menuBar()->actions();
        QMenu* found = nullptr;
        for (QAction* action : actions)
            if (action->menu() && action->text() == name) found = action->menu();
        if (!found) found = menu ? menu->addMenu(name) : menuBar()->addMenu(name);
        menu = found;
    }
    return menu;
}

void CTallowbyDlg::BuildMenu() {
    for (const MenuCommand& command : MenuCommands()) {
        QStringList path = QString::fromUtf8(command.path).split(QLatin1Char('/'));
        QString label = path.takeLast();
        QMenu* menu = MenuAt(path);
        if (!command.form) {
            menu->addSeparator();
            continue;
        }
        const FormId form = *command.form;
        QAction* action = menu->addAction(label);
        action->setObjectName(QString::fromUtf8(FormClassName(form)));
        // The action is greyed unless the form registered itself; registrations run during static
        // initialisation, before this window is built.
        action->setEnabled(IsFormBuilt(form));
        // The id is captured by value, so each action opens its own form.
        connect(action, &QAction::triggered, this, [this, form] { RunForm(form, session_); });
    }
}

void CTallowbyDlg::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    menu.addSeparator();
    QAction* about = menu.addAction(QStringLiteral("关于 Tallowby(&A)..."));
    connect(about, &QAction::triggered, this, [this] { RunForm(FormId::About, session_); });
    // exec blocks until the menu closes, and the menu is destroyed at the end of the handler.
    menu.exec(event->globalPos());
}

void CTallowbyDlg::closeEvent(QCloseEvent* event) {
    LeaveViewerLoops();
    event->accept();
}

}  // namespace tallowby
