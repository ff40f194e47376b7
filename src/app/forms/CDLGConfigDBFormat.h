#pragma once
// "Database Format": one FASTA file or a chromosome set, two conveniences, and the picture format
// of the drawings. Every change applies at once, for the run; the form has no OK button.

#include "app/forms/FormDialog.h"

class QCheckBox;
class QComboBox;
class QRadioButton;
class QSpinBox;

namespace tallowby {

struct Session;

class CDLGConfigDBFormat : public FormDialog {
public:
    CDLGConfigDBFormat(Session& session, QWidget* parent = nullptr);

    QRadioButton* sequenceButton = nullptr;  // "Sequence ( .fa )"
    QRadioButton* chromSetButton = nullptr;  // "Chrom sets ( big data )"
    QCheckBox* autoSiteCutBox = nullptr;
    QCheckBox* blastOverlapBox = nullptr;
    QComboBox* pictureFormatList = nullptr;  // "Picture format": PDF, SVG, PNG of the R and circos drawings
    QSpinBox* pictureDpiBox = nullptr;       // PNG resolution

private:
    QWidget* MakePictureGroup();

    Session& session_;
};

}  // namespace tallowby
