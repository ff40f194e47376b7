#pragma once
// "Draw sequence": paste or load query reads, pick the annotation and the BLAST database, and find
// the back-splice and linear junctions the reads cross.

#include "app/forms/FormDialog.h"
#include "app/forms/QueryInputRows.h"
#include "app/forms/StatusLine.h"

#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;

namespace tallowby {

struct Session;

class CDLGDrawSeq : public FormDialog, public QueryInputRows {
public:
    CDLGDrawSeq(Session& session, QWidget* parent = nullptr);
    ~CDLGDrawSeq() override;

    QPlainTextEdit* queryEdit = nullptr;
    QPushButton* cleanButton = nullptr;
    QPushButton* queryOpenButton = nullptr;
    QComboBox* annotationTypeList = nullptr;
    QSpinBox* maxSpanBox = nullptr;  // how far apart a read's pieces may lie to be chained
    QPushButton* drawButton = nullptr;
    QLabel* statusLine = nullptr;

private:
    QLayout* BuildQueryRows();
    QLayout* BuildDrawRow();
    void OnOpenQuery();
    void OnDraw();

private:
    Session& session_;
    std::optional<StatusLineSink> statusSink_;
};

}  // namespace tallowby
