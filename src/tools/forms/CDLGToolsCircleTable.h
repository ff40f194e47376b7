#pragma once
// "circRNA table": every junction of a prediction file with the circles of its isoforms, written as
// circles.tsv, circles.bed, circles.gtf and circles.fa, then listed; a double-click draws a
// junction's circles through the isoform chooser and R, as the site form draws a site.

#include "app/forms/FormDialog.h"
#include "app/forms/QueryInputRows.h"
#include "app/forms/StatusLine.h"

#include <atomic>
#include <optional>
#include <string>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTableWidget;

namespace tallowby {

struct Session;
struct CircleTableText;

class CDLGToolsCircleTable : public FormDialog, public QueryInputRows {
public:
    CDLGToolsCircleTable(Session& session, QWidget* parent = nullptr);
    ~CDLGToolsCircleTable() override;

    QLineEdit* predictedEdit = nullptr;
    QPushButton* predictedOpenButton = nullptr;
    QComboBox* toolList = nullptr;  // "recognise", then the tools
    QComboBox* annotationTypeList = nullptr;
    QCheckBox* useDatabaseBox = nullptr;
    QLineEdit* outputEdit = nullptr;
    QPushButton* outputBrowseButton = nullptr;
    QSpinBox* minReadsBox = nullptr;
    QSpinBox* drawCountBox = nullptr;  // 0: no circles.pdf
    QPushButton* runButton = nullptr;
    QPushButton* cancelButton = nullptr;
    QProgressBar* progressBar = nullptr;
    QTableWidget* tableView = nullptr;
    QLabel* statusLine = nullptr;

private:
    QLayout* BuildFileRows();
    QLayout* BuildChoiceRows();
    QLayout* BuildRunRow();
    void OnOpenPredicted();
    void OnBrowseOutput();
    void OnRun();
    void OnDrawRow(int row);
    bool DrawPages(const std::string& tablePath, const std::string& folder);
    void ShowTable(const CircleTableText& table);
    void SetRunning(bool running);
    void ShowProgress(size_t done, size_t total);

private:
    Session& session_;
    std::optional<StatusLineSink> statusSink_;
    std::atomic<bool> cancel_ = false;
};

}  // namespace tallowby
