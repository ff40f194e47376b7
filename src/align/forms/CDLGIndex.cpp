/*
 * The Build index dialog. Open fills the path box from a file dialog. Create passes that path, the
 * chosen database format and the tool paths to CreateBlastIndex under the workspace lock, and
 * stores a returned path as the session's database path. The label shows the database label the
 * inputs held when the dialog was built. The registration at the end lets RunForm create this
 * dialog for FormId::BlastIndex.
 */
#include "align/forms/CDLGIndex.h"

#include "align/BlastIndex.h"
#include "app/Session.h"
#include "app/forms/FormCatalog.h"
#include "base/Workspace.h"
#include "base/WorkspaceLock.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tallowby {

namespace {
QString ToQt(const std::string& text) { return QString::fromStdString(text); }
}  // namespace

CDLGIndex::CDLGIndex(Session& session, QWidget* parent)
    : FormDialog(FormId::BlastIndex, QStringLiteral("Build index"), parent), session_(session) {
    // The text is taken once, here, from the shared inputs.
    databaseLabel = new QLabel(ToQt(session_.inputs.databaseLabel));
    pathEdit = new QLineEdit;
    openButton = new QPushButton(QStringLiteral("Open"));
    createButton = new QPushButton(QStringLiteral("Create"));
    createButton->setDefault(true);
    statusLine = new QLabel;
    auto* grid = new QGridLayout;
    grid->addWidget(databaseLabel, 0, 0);
    grid->addWidget(pathEdit, 1, 0);
    grid->addWidget(openButton, 1, 1);
    grid->addWidget(createButton, 2, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(statusLine);
    setMinimumWidth(460);

    connect(openButton, &QPushButton::clicked, this, &CDLGIndex::OnOpen);
    connect(createButton, &QPushButton::clicked, this, &CDLGIndex::OnCreate);
    // The sink is emplaced only once statusLine exists, which is why it is held as an optional
    // member.
    statusSink_.emplace(statusLine);
    CenterOnScreen();
}

CDLGIndex::~CDLGIndex() = default;

void CDLGIndex::OnOpen() {
    // The same filter for a chromosome set: its list is picked with "All Files".
    FileDialogRequest request;
    request.filter = "Files (*.fa);;All Files (*)";
    request.defaultExtension = "fa";
    request.initialName = "*.fa";
    if (std::optional<std::string> chosen = Plat().ChooseOpenFile(request)) pathEdit->setText(ToQt(*chosen));
}

void CDLGIndex::OnCreate() {
    const WorkspaceLock lock = HoldWorkspace(WorkspacePath());
    FormState& state = session_.inputs;
    // When no path comes back, databasePath keeps its earlier value.
    if (std::optional<std::string> path =
            CreateBlastIndex(pathEdit->text().toStdString(), state.databaseFormat, state.toolPaths))
        state.databasePath = *path;
}

namespace {
// A namespace-scope object: constructing it, when this file's statics are initialized, registers
// the factory for FormId::BlastIndex.
const FormRegistration kRegistration{FormId::BlastIndex, [](Session& session) { return new CDLGIndex(session); }};
}  // namespace

}  // namespace tallowby
