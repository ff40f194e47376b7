/*
 * Declares the Tools Distribution dialog, which adds a predicted-file row and a row of annotation
 * type, predicting tool, Help and Draw to the shared rows from QueryInputRows, and keeps the
 * session by reference.
 */
#pragma once
// "Tools Distribution": the genome-wide distribution of predicted circRNAs beside the genes,
// drawn by circos.

#include "app/forms/FormDialog.h"
#include "app/forms/QueryInputRows.h"
#include "app/forms/StatusLine.h"

#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tallowby {

struct Session;

class CDLGToolsDistribution : public FormDialog, public QueryInputRows {
public:
    CDLGToolsDistribution(Session& session, QWidget* parent = nullptr);
    ~CDLGToolsDistribution() override;

    QLineEdit* predictedEdit = nullptr;
    QPushButton* predictedOpenButton = nullptr;
    QComboBox* annotationTypeList = nullptr;
    // Entries follow PredictTools() order, so OnDraw can use the current index directly.
    QComboBox* predictToolList = nullptr;
    QPushButton* drawButton = nullptr;
    QPushButton* helpButton = nullptr;
    QLabel* statusLine = nullptr;

private:
    QLayout* BuildFileRows();
    QLayout* BuildChoiceRow();
    void OnOpenPredicted();
    void OnDraw();

private:
    Session& session_;
    std::optional<StatusLineSink> statusSink_;
};

}  // namespace tallowby
