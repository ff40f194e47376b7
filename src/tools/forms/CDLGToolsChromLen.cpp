/*
 * Builds a dialog with one database path field and two actions over the session's shared state.
 * Both actions first copy the typed path into the session inputs, so a typed path counts as much
 * as a chosen one. Get Len hands the database to GetChromosomeLengthTable while the workspace is
 * locked. Draw runs Prepare, then opens the bar chart from the chromosome list cached in the tool
 * state under that same path. A static registration ties the form id to a factory that builds this
 * dialog for a session.
 */
#include "tools/forms/CDLGToolsChromLen.h"

#include "app/FileChoosers.h"
#include "app/Session.h"
#include "base/Workspace.h"
#include "base/WorkspaceLock.h"
#include "tools/ChromosomeLengths.h"
#include "viewer/ChromLengthChart.h"
#include "viewer/ViewerInputs.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tallowby {

CDLGToolsChromLen::CDLGToolsChromLen(Session& session, QWidget* parent)
    : FormDialog(FormId::ChromLengthTool, QStringLiteral("Tools Chrom Length"), parent), session_(session) {
    databaseLabel = new QLabel(QString::fromStdString(session_.inputs.databaseLabel));
    databaseEdit = new QLineEdit;
    databaseOpenButton = new QPushButton(QStringLiteral("Open"));
    getLengthButton = new QPushButton(QStringLiteral("Get Len"));
    drawButton = new QPushButton(QStringLiteral("Draw"));
    statusLine = new QLabel;
    statusLine->setWordWrap(true);

    auto* layout = new QVBoxLayout(this);
    auto* databaseRow = new QGridLayout;
    databaseRow->addWidget(databaseLabel, 0, 0);
    databaseRow->addWidget(databaseEdit, 1, 0);
    databaseRow->addWidget(databaseOpenButton, 1, 1);
    layout->addLayout(databaseRow);
    layout->addSpacing(12);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(getLengthButton);
    buttons->addWidget(drawButton);
    layout->addLayout(buttons);
    layout->addWidget(statusLine);
    setMinimumWidth(480);

    // An empty session path leaves the field blank rather than filling it with an empty string.
    if (!session_.inputs.databasePath.empty())
        databaseEdit->setText(QString::fromStdString(session_.inputs.databasePath));
    // The chooser writes the chosen path into the session inputs itself, and the field is
    // refreshed only when a file was actually chosen.
    connect(databaseOpenButton, &QPushButton::clicked, this, [this] {
        if (ChooseDatabaseFile(session_.inputs))
            databaseEdit->setText(QString::fromStdString(session_.inputs.databasePath));
    });
    connect(getLengthButton, &QPushButton::clicked, this, &CDLGToolsChromLen::OnGetLength);
    connect(drawButton, &QPushButton::clicked, this, &CDLGToolsChromLen::OnDraw);
    // The sink is made once statusLine exists, so messages raised by the handlers land in this
    // dialog's status line.
    statusSink_.emplace(statusLine);
    CenterOnScreen();
}

CDLGToolsChromLen::~CDLGToolsChromLen() = default;

// Copies the field into the session before preparing, so Draw works from what is typed even if
// Open was never used.
bool CDLGToolsChromLen::Prepare() {
    session_.inputs.databasePath = databaseEdit->text().toStdString();
    return PrepareChromosomeLengths(session_.tools, session_.chromosomeLengths, session_.inputs.Database());
}

void CDLGToolsChromLen::OnGetLength() {
    // The lock lives until the handler returns, covering the whole length lookup.
    const WorkspaceLock lock = HoldWorkspace(WorkspacePath());
    session_.inputs.databasePath = databaseEdit->text().toStdString();
    (void)GetChromosomeLengthTable(session_.tools, session_.chromosomeLengths, session_.inputs.Database());
}

void CDLGToolsChromLen::OnDraw() {
    if (!Prepare()) return;
    const bool singleColour = AppliedLinearSwitches(session_.formats.linear).singleColour;
    // The chart reads the list that Prepare cached under the raw typed path stored in Prepare;
    // at() needs that entry to exist under exactly that key.
    OpenChromLengthChart({session_.tools.chromListCache.at(session_.inputs.databasePath),
                          ViewerColoursInForce(session_.formats, singleColour).gene});
}

namespace {
const FormRegistration kRegistration{FormId::ChromLengthTool,
                                     [](Session& session) { return new CDLGToolsChromLen(session); }};
}  // namespace

}  // namespace tallowby
