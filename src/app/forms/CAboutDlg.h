#pragma once
// The About form, opened from the window's context menu (CAboutDlg) and from help -> about (CDLGAbout).

#include "app/forms/FormDialog.h"

namespace tallowby {

class AboutForm : public FormDialog {
public:
    explicit AboutForm(FormId id, QWidget* parent = nullptr);
};

class CAboutDlg : public AboutForm {
public:
    explicit CAboutDlg(QWidget* parent = nullptr) : AboutForm(FormId::About, parent) {}
};

class CDLGAbout : public AboutForm {
public:
    explicit CDLGAbout(QWidget* parent = nullptr) : AboutForm(FormId::HelpAbout, parent) {}
};

}  // namespace tallowby
