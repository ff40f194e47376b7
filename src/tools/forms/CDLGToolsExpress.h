#pragma once
// "Tools Expression": expression values of a linear and a fusion file drawn over the genes around
// a site, in the structure viewer.

#include "app/forms/FormDialog.h"
#include "app/forms/SiteFieldRow.h"
#include "app/forms/StatusLine.h"

#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tallowby {

struct Session;

class CDLGToolsExpress : public FormDialog, public SiteFieldRow {
public:
    CDLGToolsExpress(Session& session, QWidget* parent = nullptr);
    ~CDLGToolsExpress() override;

    QLineEdit* annotationEdit = nullptr;
    QPushButton* annotationOpenButton = nullptr;
    QLineEdit* linearEdit = nullptr;
    QPushButton* linearOpenButton = nullptr;
    QLineEdit* fusionEdit = nullptr;
    QPushButton* fusionOpenButton = nullptr;
    QComboBox* annotationTypeList = nullptr;
    QPushButton* drawButton = nullptr;
    QLabel* statusLine = nullptr;

private:
    QLayout* BuildFileRows();
    void OpenExpressionFile(QLineEdit* edit);
    void OnChromChanged(const QString& text);
    void CutChromText();
    void OnDraw();

private:
    Session& session_;
    std::optional<StatusLineSink> statusSink_;
    qsizetype chromLength_ = 0;  // of the Chrom field's text before its last change
};

}  // namespace tallowby
