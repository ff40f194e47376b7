/*
 * Shows a notice text in a read-only white form and, when OK is pressed, runs the action
 * registered for the notice's kind. The actions live in a map keyed by kind, which other forms
 * fill through RegisterNoticeAction, and RunNoticeAction looks them up when OK is pressed.
 */
#include "app/forms/CDLGErrCircConfig.h"

#include "app/forms/FormCatalog.h"
#include "base/Workspace.h"
#include "base/WorkspaceLock.h"

#include <QFont>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QPalette>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>
#include <map>

namespace tallowby {

namespace {
std::map<NoticeKind, NoticeAction>& Actions() {
    // The map is a function-local static, so registrations made during the static initialisation
    // of other files find it already built.
    static std::map<NoticeKind, NoticeAction> actions;
    return actions;
}
}  // namespace

NoticeAction RegisterNoticeAction(NoticeKind kind, NoticeAction action) {
    // For a new kind, operator[] creates an empty action, so the swap hands back an empty
    // function. Registering an empty action makes RunNoticeAction return false for that kind.
    std::swap(Actions()[kind], action);
    return action;
}

bool RunNoticeAction(NoticeKind kind, Session& session) {
    auto found = Actions().find(kind);
    if (found == Actions().end() || !found->second) return false;
    found->second(session);
    return true;
}

CDLGErrCircConfig::CDLGErrCircConfig(Session& session, Notice notice, QWidget* parent)
    : FormDialog(FormId::Notice, QStringLiteral("Tallowby-Message"), parent),
      session_(session),
      notice_(std::move(notice)) {
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::Base, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);

    textArea = new QTextEdit;
    textArea->setReadOnly(true);
    textArea->setFrameStyle(0);
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPointSize(9);
    textArea->setFont(font);
    textArea->setPlainText(QString::fromStdString(notice_.text));

    okButton = new QPushButton(QString::fromStdString(notice_.buttonText));
    cancelButton = new QPushButton(QStringLiteral("Cancel"));
    okButton->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okButton);
    buttons->addWidget(cancelButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(textArea, 1);
    layout->addLayout(buttons);
    connect(okButton, &QPushButton::clicked, this, &CDLGErrCircConfig::OnOk);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    setMinimumSize(460, 390);
    CenterOnScreen();
}

void CDLGErrCircConfig::OnOk() {
    // The workspace lock is held while the form closes and the action runs, and it is released
    // when the method returns.
    const WorkspaceLock lock = HoldWorkspace(WorkspacePath());
    accept();
    RunNoticeAction(notice_.kind, session_);
}

void RunNoticeForm(Session& session, const Notice& notice) {
    CDLGErrCircConfig form(session, notice);
    form.RunModally();
}

namespace {
// The catalog entry builds the form with a default Notice.
const FormRegistration kRegistration{FormId::Notice, [](Session& session) { return new CDLGErrCircConfig(session); }};
}  // namespace

}  // namespace tallowby
