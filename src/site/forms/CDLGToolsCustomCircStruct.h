#pragma once
// "Tools custom circle struct": circles drawn from a hand-written info file and its entry files.

#include "app/forms/FormDialog.h"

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

private:
    void OnOpen();
    void OnDraw();

private:
    Session& session_;
};

}  // namespace tallowby
