/*
 * Builds the About form that two ids share: an icon and a text row above an OK button that accepts
 * the form. Both subclasses are registered in the form catalog during static initialisation, so
 * the menu and the context menu can each open one.
 */
#include "app/forms/CAboutDlg.h"

#include "app/forms/FormCatalog.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace tallowby {

AboutForm::AboutForm(FormId id, QWidget* parent) : FormDialog(id, QStringLiteral("About Tallowby"), parent) {
    auto* icon = new QLabel;
    icon->setPixmap(ProgramIcon().pixmap(48, 48));
    auto* text = new QLabel(QStringLiteral("Tallowby，version 1.0 "));
    text->setObjectName(QStringLiteral("aboutText"));
    auto* row = new QHBoxLayout;
    row->addWidget(icon);
    row->addSpacing(12);
    row->addWidget(text, 1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(buttons);
    setMinimumSize(255, 100);
}

namespace {
// Neither registration uses the session; both build a plain form.
const FormRegistration kAbout{FormId::About, [](Session&) { return new CAboutDlg; }};
const FormRegistration kHelpAbout{FormId::HelpAbout, [](Session&) { return new CDLGAbout; }};
}  // namespace

}  // namespace tallowby
