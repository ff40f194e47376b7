#pragma once
// The input rows the query forms share: the gene annotation file and the database, each an edit
// with its Open button (through the two file choosers, which set the shared paths), and the
// annotation type list. They open with the shared inputs and keep the shared type in step.

class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace tallowby {

struct FormState;

// A form that shows these rows derives from this and calls BuildInputRows(this, inputs) once; the
// Open buttons write the chosen paths into `inputs`, which must outlive the form.
struct QueryInputRows {
    QLineEdit* annotationEdit = nullptr;
    QPushButton* annotationOpenButton = nullptr;
    QLabel* databaseLabel = nullptr;
    QLineEdit* databaseEdit = nullptr;
    QPushButton* databaseOpenButton = nullptr;

    // The four rows (label, edit and button; label, edit and button), owned by `owner`'s layout.
    QGridLayout* BuildInputRows(QWidget* owner, FormState& inputs);
};

// The "gff3", "gtf", "refFlat" list showing the inputs' annotation type and storing the one chosen.
QComboBox* MakeAnnotationTypeList(QWidget* owner, FormState& inputs);

}  // namespace tallowby
