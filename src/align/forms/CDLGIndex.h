#pragma once
// "Build index": a reference FASTA file, or a chromosome-set list, becomes a BLAST database in the
// workspace, and the database path the other forms show.

#include "app/forms/FormDialog.h"
#include "app/forms/StatusLine.h"

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace tallowby {

struct Session;

class CDLGIndex : public FormDialog {
public:
    CDLGIndex(Session& session, QWidget* parent = nullptr);
    ~CDLGIndex() override;

    QLabel* databaseLabel = nullptr;
    QLineEdit* pathEdit = nullptr;
    QPushButton* openButton = nullptr;
    QPushButton* createButton = nullptr;
    QLabel* statusLine = nullptr;

private:
    void OnOpen();
    void OnCreate();

private:
    Session& session_;
    std::optional<StatusLineSink> statusSink_;
};

}  // namespace tallowby
