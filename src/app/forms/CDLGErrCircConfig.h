#pragma once
// The notice form: a prepared text and an OK button with its own caption, whose action is chosen
// by the notice's kind (app/NoticeActions.h). Cancel only closes it.

#include "app/NoticeActions.h"
#include "app/forms/FormDialog.h"

class QPushButton;
class QTextEdit;

namespace tallowby {

class CDLGErrCircConfig : public FormDialog {
public:
    explicit CDLGErrCircConfig(Notice notice = {}, QWidget* parent = nullptr);

    QTextEdit* textArea = nullptr;
    QPushButton* okButton = nullptr;
    QPushButton* cancelButton = nullptr;

private:
    void OnOk();
    Notice notice_;
};

// Shows the notice form modally with this notice.
void RunNoticeForm(const Notice& notice);

}  // namespace tallowby
