#pragma once
// "Tools custom circle struct": circles drawn from a hand-written info file and its entry files.

#include "app/forms/FormDialog.h"
#include "app/forms/StatusLine.h"

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace tallowby {

struct Session;

class CDLGToolsCustomCircStruct : public FormDialog {
public:
    CDLGToolsCustomCircStruct(Session& session, QWidget* parent = nullptr);

    QLineEdit* infoEdit = nullptr;
    QPushButton* openButton = nullptr;
    QPushButton* circleButton = nullptr;
    QPushButton* drawButton = nullptr;
    QLabel* statusLine = nullptr;  // where the drawing is, when no program here opens it

private:
    void OnOpen();
    void OnDraw();

private:
    Session& session_;
    std::optional<StatusLineSink> statusSink_;
};

}  // namespace tallowby
