/*
 * Builds the Blast form from three row groups (query text with Open and Clean, the database path
 * under its label, and the three setting lists beside the BLAST button) and connects each button
 * to one handler. The constructor seeds the widgets from the session: the saved database path, and
 * any query text left in pendingBlastQuery, which it takes and clears. BLAST copies the edited
 * query and database path back into the session and then calls SearchBlast while holding the
 * workspace lock. A static registration lets the form catalog build this form for FormId::Blast.
 */
#include "align/forms/CDLGBlast.h"

#include "align/BlastQuery.h"
#include "align/BlastSearch.h"
#include "align/BlastSettingsLists.h"
#include "app/FileChoosers.h"
#include "app/Session.h"
#include "app/forms/FormCatalog.h"
#include "base/Workspace.h"
#include "base/WorkspaceLock.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tallowby {

namespace {
QString ToQt(const std::string& text) { return QString::fromStdString(text); }

// The combo box lists the entries in their given order and selects the one whose text equals
// start; for a non-editable box an unmatched start leaves the first entry, index 0, selected.
QComboBox* MakeList(const BlastChoiceList& choices) {
    auto* list = new QComboBox;
    for (const char* entry : choices.entries) list->addItem(QString::fromUtf8(entry));
    list->setCurrentText(QString::fromUtf8(choices.start));
    return list;
}
}  // namespace

CDLGBlast::CDLGBlast(Session& session, QWidget* parent)
    : FormDialog(FormId::Blast, QStringLiteral("Blast"), parent), session_(session) {
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(BuildQueryRows());
    layout->addSpacing(8);
    layout->addLayout(BuildDatabaseRows());
    layout->addSpacing(8);
    layout->addLayout(BuildSettingsRow());
    statusLine = new QLabel;
    layout->addWidget(statusLine);
    setMinimumWidth(560);

    const FormState& state = session_.inputs;
    // Only a non-empty saved path replaces the edit's text, so an empty one leaves the field
    // blank.
    if (!state.databasePath.empty()) databaseEdit->setText(ToQt(state.databasePath));
    BlastQueryState& query = session_.blastQuery;
    if (!query.pendingBlastQuery.empty()) {
        // The other forms hand over Windows line ends; the edit keeps one kind.
        queryEdit->setPlainText(ToQt(query.pendingBlastQuery).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        // Cleared once shown, so opening the form again does not paste the same handed-over query
        // a second time.
        query.pendingBlastQuery.clear();
    }
    // The label shows the stored text as it is, even when that text is empty.
    databaseLabel->setText(ToQt(state.databaseLabel));

    connect(queryOpenButton, &QPushButton::clicked, this, &CDLGBlast::OnQueryOpen);
    connect(cleanButton, &QPushButton::clicked, this, &CDLGBlast::OnClean);
    connect(databaseOpenButton, &QPushButton::clicked, this, &CDLGBlast::OnDatabaseOpen);
    connect(blastButton, &QPushButton::clicked, this, &CDLGBlast::OnBlast);
    // The sink is built only after statusLine exists, because it is handed that label.
    statusSink_.emplace(statusLine);
    CenterOnScreen();
}

CDLGBlast::~CDLGBlast() = default;

QLayout* CDLGBlast::BuildQueryRows() {
    queryEdit = new QPlainTextEdit;
    queryEdit->setLineWrapMode(QPlainTextEdit::NoWrap);
    queryOpenButton = new QPushButton(QStringLiteral("Open"));
    cleanButton = new QPushButton(QStringLiteral("Clean"));
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(queryOpenButton);
    buttons->addWidget(cleanButton);
    buttons->addStretch(1);
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("FASTA sequence(s)")), 0, 0);
    grid->addWidget(queryEdit, 1, 0);
    grid->addLayout(buttons, 1, 1);
    return grid;
}

QLayout* CDLGBlast::BuildDatabaseRows() {
    databaseLabel = new QLabel;
    databaseEdit = new QLineEdit;
    databaseOpenButton = new QPushButton(QStringLiteral("Open"));
    auto* grid = new QGridLayout;
    grid->addWidget(databaseLabel, 0, 0);
    grid->addWidget(databaseEdit, 1, 0);
    grid->addWidget(databaseOpenButton, 1, 1);
    return grid;
}

QLayout* CDLGBlast::BuildSettingsRow() {
    expectList = MakeList(kExpectThresholds);
    maxNumberList = MakeList(kMaxNumbersReported);
    penaltyList = MakeList(kPenalties);
    blastButton = new QPushButton(QStringLiteral("BLAST"));
    blastButton->setMinimumHeight(40);
    blastButton->setDefault(true);
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Expect Threshold")), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("Max Number Reported")), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Penalty")), 0, 2);
    grid->addWidget(expectList, 1, 0);
    grid->addWidget(maxNumberList, 1, 1);
    grid->addWidget(penaltyList, 1, 2);
    grid->setColumnStretch(3, 1);
    grid->addWidget(blastButton, 0, 4, 2, 1);
    return grid;
}

// A cancelled file choice, or a ReadQueryFile call that returns no value, leaves the query edit as
// it was.
void CDLGBlast::OnQueryOpen() {
    FileDialogRequest request;
    request.filter = "(*.fa);;All Files (*)";
    std::optional<std::string> chosen = Plat().ChooseOpenFile(request);
    if (!chosen) return;
    if (std::optional<std::string> text = ReadQueryFile(*chosen)) queryEdit->setPlainText(ToQt(*text));
}

// The session's stored query text is cleared along with the edit, so the old query is not kept in
// the session.
void CDLGBlast::OnClean() {
    session_.blastQuery.blastQueryText.clear();
    queryEdit->clear();
}

// The edit is updated only when ChooseDatabaseFile reports a choice, and it shows the path that
// call stored in session_.inputs.
void CDLGBlast::OnDatabaseOpen() {
    if (ChooseDatabaseFile(session_.inputs)) databaseEdit->setText(ToQt(session_.inputs.databasePath));
}

void CDLGBlast::OnBlast() {
    // The lock is a local, so it lives through the copies and the search below.
    const WorkspaceLock lock = HoldWorkspace(WorkspacePath());
    // The query and database path go into the session before the search, so the next opening of a
    // form that reads databasePath shows this path.
    session_.blastQuery.blastQueryText = queryEdit->toPlainText().toStdString();
    FormState& state = session_.inputs;
    state.databasePath = databaseEdit->text().toStdString();
    // The settings are the three lists' displayed texts, in the order expect threshold, max
    // number, penalty.
    BlastSettings settings{expectList->currentText().toStdString(), maxNumberList->currentText().toStdString(),
                           penaltyList->currentText().toStdString()};
    (void)SearchBlast({session_.blastQuery.blastQueryText, state.Database(), state.toolPaths, settings});
}

namespace {
const FormRegistration kRegistration{FormId::Blast, [](Session& session) { return new CDLGBlast(session); }};
}  // namespace

}  // namespace tallowby
