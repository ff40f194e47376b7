/*
 * Builds the viewer's key-help dialog and ties its "Not show again" box to the session flag
 * viewerRun.viewerHelpSuppressed. The constructor ticks the box from the flag. OnOk writes the box
 * back to the flag, then accepts. exec skips the dialog entirely while the flag is set. The
 * namespace-scope registration pairs FormId::ViewerHelp with a factory that builds the dialog on a
 * given session.
 */
#include "viewer/forms/CDLGOpenGLMessage.h"

#include "app/Session.h"
#include "app/forms/FormCatalog.h"
#include "viewer/ViewerScene.h"

#include <QCheckBox>
#include <QFont>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tallowby {

CDLGOpenGLMessage::CDLGOpenGLMessage(Session& session, QWidget* parent)
    : FormDialog(FormId::ViewerHelp, QStringLiteral("Tallowby-Message"), parent), session_(session) {
    helpText = new QLabel;
    helpText->setWordWrap(true);
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPointSize(9);
    helpText->setFont(font);
    helpText->setText(
        QStringLiteral("Press keyboard 's' to save the image, '\u2191' and '\u2193' to enlarge and "
                       "shrink, '\u2190' and '\u2192' to move to left and right."));
    notShowAgainBox = new QCheckBox(QStringLiteral("Not show again"));
    // A nonzero flag starts the box ticked, so the flag's current state is what the user sees and
    // can change.
    notShowAgainBox->setChecked(session_.viewerRun.viewerHelpSuppressed != 0);
    okButton = new QPushButton(QStringLiteral("OK"));
    okButton->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(notShowAgainBox);
    buttons->addStretch();
    buttons->addWidget(okButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(helpText);
    layout->addLayout(buttons);
    setMinimumWidth(420);
    connect(okButton, &QPushButton::clicked, this, &CDLGOpenGLMessage::OnOk);
    CenterOnScreen();
}

int CDLGOpenGLMessage::exec() {
    // Callers get Accepted without a window, the same result as a press of OK, so they go on as if
    // the help was confirmed.
    if (session_.viewerRun.viewerHelpSuppressed) return QDialog::Accepted;
    return FormDialog::exec();
}

void CDLGOpenGLMessage::OnOk() {
    // Only the OK button writes the flag, so closing the dialog any other way leaves suppression
    // as it was.
    session_.viewerRun.viewerHelpSuppressed = notShowAgainBox->isChecked() ? 1 : 0;
    accept();
}

namespace {
const FormRegistration kRegistration{FormId::ViewerHelp,
                                     [](Session& session) { return new CDLGOpenGLMessage(session); }};
}  // namespace

}  // namespace tallowby
