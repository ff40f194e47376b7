#pragma once
// "Sequence draw format": the colours of the viewer's sequence pictures (they change as soon as a
// list changes), and what the R sequence drawings read from seq_format.txt, written by Apply.

#include "app/forms/FormDialog.h"
#include "formats/SequenceFormatFile.h"

class QCheckBox;
class QComboBox;
class QPushButton;

namespace tallowby {

struct Session;

class ColourSwatchView;

class CDLGSeqDrawFormat : public FormDialog {
public:
    CDLGSeqDrawFormat(Session& session, QWidget* parent = nullptr);

    QComboBox* circleColourList = nullptr;
    QComboBox* linearColourList = nullptr;
    ColourSwatchView* circlePreview = nullptr;
    ColourSwatchView* linearPreview = nullptr;
    QComboBox* widthList = nullptr;       // editable, "1".."5"
    QComboBox* intervalList = nullptr;    // editable, "0".."5"
    QComboBox* geneRadiusList = nullptr;  // editable, "0.5".."0.9"
    QCheckBox* showMismatchBox = nullptr;
    QCheckBox* showGapBox = nullptr;
    QCheckBox* gradientBox = nullptr;
    QPushButton* applyButton = nullptr;

    // Rebuild the sequence colours from the lists and paint the previews.
    void BuildCircleColours();
    void BuildLinearColours();

private:
    QWidget* MakeColourGroup();
    QWidget* MakeNumberGroup();
    void ShowListSelections(const SequenceNumberLists& lists);
    void ReadFlags();
    SequenceFormatChoice ReadChoice() const;
    void OnApply();

private:
    Session& session_;
};

}  // namespace tallowby
