#pragma once
// "Tools Chrom Length": the chromosomes of a reference database with their lengths, as a table
// ("Get Len") or as a bar chart in the viewer ("Draw").

#include "app/forms/FormDialog.h"
#include "app/forms/StatusLine.h"

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace tallowby {

struct Session;

class CDLGToolsChromLen : public FormDialog {
public:
    CDLGToolsChromLen(Session& session, QWidget* parent = nullptr);
    ~CDLGToolsChromLen() override;

    QLabel* databaseLabel = nullptr;
    QLineEdit* databaseEdit = nullptr;
    QPushButton* databaseOpenButton = nullptr;
    QPushButton* getLengthButton = nullptr;
    QPushButton* drawButton = nullptr;
    QLabel* statusLine = nullptr;

private:
    bool Prepare();
    void OnGetLength();
    void OnDraw();

private:
    Session& session_;
    std::optional<StatusLineSink> statusSink_;
};

}  // namespace tallowby
