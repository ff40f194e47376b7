#pragma once
// The notice form: a prepared text and an OK button with its own caption, whose action is chosen
// by the notice's kind: the form that owns an action registers it for its kind, and a kind without
// an action just closes the form. Cancel only closes it.

#include "app/forms/FormDialog.h"
#include "base/Notice.h"

#include <functional>

class QPushButton;
class QTextEdit;

namespace tallowby {

struct Session;

class CDLGErrCircConfig : public FormDialog {
public:
    explicit CDLGErrCircConfig(Session& session, Notice notice = {}, QWidget* parent = nullptr);

    QTextEdit* textArea = nullptr;
    QPushButton* okButton = nullptr;
    QPushButton* cancelButton = nullptr;

private:
    void OnOk();
    Session& session_;
    Notice notice_;
};

// Shows the notice form modally with this notice; its action works on the session.
void RunNoticeForm(Session& session, const Notice& notice);

using NoticeAction = std::function<void(Session& session)>;
// Returns the action it replaces (empty when there was none).
NoticeAction RegisterNoticeAction(NoticeKind kind, NoticeAction action);
// Runs the action registered for the kind on the session; false when there is none.
bool RunNoticeAction(NoticeKind kind, Session& session);

}  // namespace tallowby
