#pragma once
// "Blast": FASTA queries searched against the BLAST database of the reference; the result file is
// opened with the desktop's viewer.

#include "app/forms/FormDialog.h"
#include "app/forms/StatusLine.h"

#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace tallowby {

struct Session;

class CDLGBlast : public FormDialog {
public:
    CDLGBlast(Session& session, QWidget* parent = nullptr);
    ~CDLGBlast() override;

    QPlainTextEdit* queryEdit = nullptr;
    QPushButton* queryOpenButton = nullptr;
    QPushButton* cleanButton = nullptr;
    QLabel* databaseLabel = nullptr;
    QLineEdit* databaseEdit = nullptr;
    QPushButton* databaseOpenButton = nullptr;
    QComboBox* expectList = nullptr;
    QComboBox* maxNumberList = nullptr;
    QComboBox* penaltyList = nullptr;
    QPushButton* blastButton = nullptr;
    QLabel* statusLine = nullptr;

private:
    QLayout* BuildQueryRows();
    QLayout* BuildDatabaseRows();
    QLayout* BuildSettingsRow();
    void OnQueryOpen();
    void OnClean();
    void OnDatabaseOpen();
    void OnBlast();

private:
    Session& session_;
    std::optional<StatusLineSink> statusSink_;
};

}  // namespace tallowby
