#pragma once
// "Draw sequence": paste or load query reads, pick the annotation and the BLAST database, and find
// the back-splice and linear junctions the reads cross.

#include "app/forms/FormDialog.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace tallowby {

class CDLGDrawSeq : public FormDialog {
public:
    explicit CDLGDrawSeq(QWidget* parent = nullptr);
    ~CDLGDrawSeq() override;

    QPlainTextEdit* queryEdit = nullptr;
    QPushButton* cleanButton = nullptr;
    QPushButton* queryOpenButton = nullptr;
    QLineEdit* annotationEdit = nullptr;
    QPushButton* annotationOpenButton = nullptr;
    QLabel* databaseLabel = nullptr;
    QLineEdit* databaseEdit = nullptr;
    QPushButton* databaseOpenButton = nullptr;
    QComboBox* annotationTypeList = nullptr;
    QPushButton* drawButton = nullptr;
    QLabel* statusLine = nullptr;

private:
    QLayout* BuildQueryRows();
    QLayout* BuildFileRows();
    QLayout* BuildDrawRow();
    void OnOpenQuery();
    void OnDraw();
};

}  // namespace tallowby
