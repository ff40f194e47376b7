/*
 * Runs the "Tools custom circle struct" dialog. The user picks an info file with Open or types its
 * path, and Circle opens the circle format form. Draw holds the workspace and hands the path, the
 * session's formats and the tool paths to DrawCustomCircles. When the result is a refused fit, the
 * user is asked whether to open the circle format form.
 */
#include "site/forms/CDLGToolsCustomCircStruct.h"

#include "app/Session.h"
#include "base/Messages.h"
#include "base/Workspace.h"
#include "base/WorkspaceLock.h"
#include "formats/CircleFormat.h"
#include "site/CustomCircle.h"
#include "site/SiteDraw.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tallowby {

CDLGToolsCustomCircStruct::CDLGToolsCustomCircStruct(Session& session, QWidget* parent)
    : FormDialog(FormId::CustomCircleTool, QStringLiteral("Tools custom circle struct"), parent), session_(session) {
    infoEdit = new QLineEdit;
    openButton = new QPushButton(QStringLiteral("Open"));
    circleButton = new QPushButton(QStringLiteral("Circle"));
    drawButton = new QPushButton(QStringLiteral("Draw"));
    drawButton->setMinimumHeight(40);

    auto* layout = new QVBoxLayout(this);
    auto* infoRow = new QGridLayout;
    infoRow->addWidget(new QLabel(QStringLiteral("Custom circle struct info file:")), 0, 0);
    infoRow->addWidget(infoEdit, 1, 0);
    infoRow->addWidget(openButton, 1, 1);
    layout->addLayout(infoRow);
    layout->addSpacing(16);
    auto* drawRow = new QGridLayout;
    drawRow->addWidget(new QLabel(QStringLiteral("Format")), 0, 0);
    drawRow->addWidget(circleButton, 1, 0);
    drawRow->setColumnStretch(1, 1);
    // Draw spans both rows of column 2, and the stretch in column 1 pushes it to the right edge.
    drawRow->addWidget(drawButton, 0, 2, 2, 1);
    layout->addLayout(drawRow);
    statusLine = new QLabel;
    statusLine->setWordWrap(true);
    layout->addWidget(statusLine);
    // The sink wraps statusLine, so it is emplaced only after the label exists.
    statusSink_.emplace(statusLine);
    setMinimumWidth(480);

    connect(openButton, &QPushButton::clicked, this, &CDLGToolsCustomCircStruct::OnOpen);
    connect(circleButton, &QPushButton::clicked, this, [this] { RunForm(FormId::CircleFormat, session_); });
    connect(drawButton, &QPushButton::clicked, this, &CDLGToolsCustomCircStruct::OnDraw);
    CenterOnScreen();
}

void CDLGToolsCustomCircStruct::OnOpen() {
    FileDialogRequest request;
    request.filter = "Files All Files (*)";
    request.initialName = "*";
    // Any file may be chosen; a cancelled dialog leaves the edit as it was.
    if (std::optional<std::string> chosen = Plat().ChooseOpenFile(request))
        infoEdit->setText(QString::fromStdString(*chosen));
}

void CDLGToolsCustomCircStruct::OnDraw() {
    const WorkspaceLock lock = HoldWorkspace(WorkspacePath());
    // The path is passed as typed, so an empty edit reaches DrawCustomCircles unchanged.
    DrawOutcome outcome = DrawCustomCircles(infoEdit->text().toStdString(),
                                            SiteDrawSettings(session_.formats, session_.inputs.toolPaths));
    // Only a refused fit leads anywhere, and only if the user agrees to the notice's question;
    // every other status ends here.
    if (outcome.status == DrawStatus::FitRefused && AskQuestion(outcome.noticeText))
        RunForm(FormId::CircleFormat, session_);
}

namespace {
const FormRegistration kRegistration{FormId::CustomCircleTool,
                                     [](Session& session) { return new CDLGToolsCustomCircStruct(session); }};
}  // namespace

}  // namespace tallowby
