/*
 * Builds a dialog that turns a prediction file into a circRNA table and then lists it. OnRun
 * copies the typed paths into the session inputs, fills a CircleTableRequest and runs
 * MakeCircleTable within the click handler, passing ShowProgress and the cancel_ flag so the bar
 * moves and Cancel clicks arrive during the run; SetRunning greys the run controls meanwhile. When
 * the table is written, DrawPages may draw the top junctions into circles.pdf, then ShowTable
 * reads the table back into the grid, sorted by reads. Double-clicking a row rebuilds a site from
 * its chrom, start and end cells and draws that site's circles.
 */
#include "tools/forms/CDLGToolsCircleTable.h"

#include "app/FileChoosers.h"
#include "app/Session.h"
#include "app/forms/FormCatalog.h"
#include "base/Checks.h"
#include "base/Messages.h"
#include "base/Workspace.h"
#include "base/WorkspaceLock.h"
#include "site/CurrentSite.h"
#include "site/SiteDraw.h"
#include "site/forms/SiteCircleFormDraw.h"
#include "tools/CircleTable.h"
#include "tools/CircleTablePages.h"
#include "tools/CircleTableRows.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tallowby {

namespace {
QString ToQt(const std::string& text) { return QString::fromStdString(text); }

// A table cell that sorts by its number when it holds one ("." and lists sort as text, after numbers).
class TableCell : public QTableWidgetItem {
public:
    explicit TableCell(const std::string& text) : QTableWidgetItem(ToQt(text)) {
        bool isNumber = false;
        number_ = text.empty() ? 0 : QString::fromStdString(text).toDouble(&isNumber);
        isNumber_ = isNumber;
    }
    // Of a number cell and a text cell the number is the lesser; two numbers compare by value and
    // two texts by Qt's own text comparison. Against an item that is not a TableCell the answer is
    // false. For example "5" < "." is true and "." < "5" is false.
    bool operator<(const QTableWidgetItem& other) const override {
        const auto* cell = dynamic_cast<const TableCell*>(&other);
        if (!cell || isNumber_ != cell->isNumber_) return cell && isNumber_;
        return isNumber_ ? number_ < cell->number_ : QTableWidgetItem::operator<(other);
    }

private:
    double number_ = 0;
    bool isNumber_ = false;
};
}  // namespace

CDLGToolsCircleTable::CDLGToolsCircleTable(Session& session, QWidget* parent)
    : FormDialog(FormId::CircleTableTool, QStringLiteral("circRNA table"), parent), session_(session) {
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(BuildFileRows());
    layout->addLayout(BuildChoiceRows());
    layout->addLayout(BuildRunRow());
    tableView = new QTableWidget;
    tableView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tableView->setSelectionBehavior(QAbstractItemView::SelectRows);
    tableView->setSelectionMode(QAbstractItemView::SingleSelection);
    tableView->setToolTip(QStringLiteral("Double-click a junction to draw its circles"));
    layout->addWidget(tableView, 1);
    statusLine = new QLabel;
    statusLine->setWordWrap(true);
    layout->addWidget(statusLine);
    resize(900, 640);

    connect(predictedOpenButton, &QPushButton::clicked, this, &CDLGToolsCircleTable::OnOpenPredicted);
    connect(outputBrowseButton, &QPushButton::clicked, this, &CDLGToolsCircleTable::OnBrowseOutput);
    connect(runButton, &QPushButton::clicked, this, &CDLGToolsCircleTable::OnRun);
    // Cancel only raises the flag; the running job sees it through the pointer handed over in
    // OnRun and DrawPages.
    connect(cancelButton, &QPushButton::clicked, this, [this] { cancel_ = true; });
    // The column is ignored because OnDrawRow finds the chrom, start and end cells by header name.
    connect(tableView, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { OnDrawRow(row); });
    statusSink_.emplace(statusLine);
    // Starts idle: Make table enabled, Cancel disabled and the bar empty.
    SetRunning(false);
    CenterOnScreen();
}

CDLGToolsCircleTable::~CDLGToolsCircleTable() = default;

// Appends the predicted-file and output-folder rows at rows 4 to 7 of the grid that BuildInputRows
// returns, beside the shared annotation and database rows.
QLayout* CDLGToolsCircleTable::BuildFileRows() {
    QGridLayout* grid = BuildInputRows(this, session_.inputs);
    predictedEdit = new QLineEdit;
    predictedOpenButton = new QPushButton(QStringLiteral("Open"));
    grid->addWidget(
        new QLabel(QStringLiteral("Predicted circRNA file (find_circ, CIRI, CIRCexplorer, CIRIquant, BED)")), 4, 0);
    grid->addWidget(predictedEdit, 5, 0);
    grid->addWidget(predictedOpenButton, 5, 1);
    outputEdit = new QLineEdit;
    // The placeholder only hints; an empty folder field is passed to the run as an empty string.
    outputEdit->setPlaceholderText(QStringLiteral("output/circles/NAME/ in the workspace"));
    outputBrowseButton = new QPushButton(QStringLiteral("Browse"));
    grid->addWidget(new QLabel(QStringLiteral("Output folder")), 6, 0);
    grid->addWidget(outputEdit, 7, 0);
    grid->addWidget(outputBrowseButton, 7, 1);
    return grid;
}

QLayout* CDLGToolsCircleTable::BuildChoiceRows() {
    annotationTypeList = MakeAnnotationTypeList(this, session_.inputs);
    toolList = new QComboBox;
    // Entry 0 is "recognise" and entry i is JunctionTools()[i - 1]; OnRun relies on this offset of
    // one.
    toolList->addItem(QStringLiteral("recognise"));
    for (PredictTool tool : JunctionTools()) toolList->addItem(QString::fromUtf8(PredictToolName(tool)));
    useDatabaseBox = new QCheckBox(QStringLiteral("Use the database (splice motifs, circles.fa)"));
    minReadsBox = new QSpinBox;
    minReadsBox->setRange(0, 1000000);
    drawCountBox = new QSpinBox;
    drawCountBox->setRange(0, 100000);
    drawCountBox->setToolTip(QStringLiteral("Draw this many junctions with most reads into circles.pdf (0: none)"));
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Anno file type")), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("Predict tool")), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Min reads")), 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("Draw top")), 0, 3);
    grid->addWidget(annotationTypeList, 1, 0);
    grid->addWidget(toolList, 1, 1);
    grid->addWidget(minReadsBox, 1, 2);
    grid->addWidget(drawCountBox, 1, 3);
    // The database box spans all four choice columns, and the stretch in column 4 keeps the
    // choices packed on the left.
    grid->addWidget(useDatabaseBox, 2, 0, 1, 4);
    grid->setColumnStretch(4, 1);
    return grid;
}

QLayout* CDLGToolsCircleTable::BuildRunRow() {
    runButton = new QPushButton(QStringLiteral("Make table"));
    runButton->setMinimumHeight(32);
    cancelButton = new QPushButton(QStringLiteral("Cancel"));
    progressBar = new QProgressBar;
    auto* row = new QHBoxLayout;
    row->addWidget(progressBar, 1);
    row->addWidget(cancelButton);
    row->addWidget(runButton);
    return row;
}

void CDLGToolsCircleTable::OnOpenPredicted() {
    FileDialogRequest request;
    request.filter = "Files All Files (*)";
    request.initialName = "*";
    // A cancelled chooser leaves the field unchanged.
    if (std::optional<std::string> chosen = Plat().ChooseOpenFile(request)) predictedEdit->setText(ToQt(*chosen));
}

void CDLGToolsCircleTable::OnBrowseOutput() {
    if (std::optional<std::string> chosen = Plat().BrowseFolder()) outputEdit->setText(ToQt(*chosen));
}

// While running, the table is disabled too, which also blocks double-click drawing; going idle
// empties the bar.
void CDLGToolsCircleTable::SetRunning(bool running) {
    runButton->setEnabled(!running);
    cancelButton->setEnabled(running);
    tableView->setEnabled(!running);
    if (!running) progressBar->reset();
}

// Called by the run now and then: the bar moves and a click on Cancel gets through.
void CDLGToolsCircleTable::ShowProgress(size_t done, size_t total) {
    // The bar takes int values, so its maximum is total capped at 2^30 and the value is done
    // capped at total; for example done 12 of total 10 shows a full bar of 10.
    progressBar->setMaximum(static_cast<int>(std::min<size_t>(total, 1 << 30)));
    progressBar->setValue(static_cast<int>(std::min(done, total)));
    // The run holds the GUI thread, so events are pumped here to repaint the bar and let a Cancel
    // click set the flag.
    QApplication::processEvents();
}

void CDLGToolsCircleTable::OnRun() {
    // The lock covers the table run and the page drawing, and is released when OnRun returns.
    const WorkspaceLock lock = HoldWorkspace(WorkspacePath());
    FormState& state = session_.inputs;
    state.annotationPath = annotationEdit->text().toStdString();
    state.databasePath = databaseEdit->text().toStdString();
    CircleTableRequest request;
    request.predictedPath = predictedEdit->text().toStdString();
    // Index 0, "recognise", leaves request.tool at its default.
    if (toolList->currentIndex() > 0)
        request.tool = JunctionTools().at(static_cast<size_t>(toolList->currentIndex() - 1));
    request.annotationPath = state.annotationPath;
    request.annotationType = state.annotationType;
    // Unchecked, the request keeps its default database.
    if (useDatabaseBox->isChecked()) request.database = state.Database();
    request.outputFolder = outputEdit->text().toStdString();
    request.minReads = minReadsBox->value();

    // Cleared before every run so a Cancel from an earlier run does not stop this one at once.
    cancel_ = false;
    SetRunning(true);
    CircleTableRun run =
        MakeCircleTable(request, {[this](size_t done, size_t total) { ShowProgress(done, total); }, &cancel_});
    bool drawn = true;
    // Pages are drawn only for a written table and a positive Draw top; otherwise drawn stays
    // true, so the summary gets no "not drawn" note.
    if (run.outcome == TableOutcome::Written && drawCountBox->value() > 0)
        drawn = DrawPages(run.files.table, run.files.folder);
    // Controls come back before any status is set, whatever the outcome.
    SetRunning(false);
    if (run.outcome == TableOutcome::Cancelled) {
        SetStatusText("Cancelled: no file was written.");
        return;
    }
    // Outcomes other than Written or Cancelled leave the status line to whatever the run itself
    // reported.
    if (run.outcome != TableOutcome::Written) return;
    // A table that cannot be read back leaves the grid as it was, yet the summary is still shown.
    if (std::optional<CircleTableText> table = ReadCircleTable(run.files.table)) ShowTable(*table);
    SetStatusText(CircleTableSummaryText(run.summary) + " Written to " + run.files.folder +
                  (drawn ? "" : " (circles.pdf was not drawn)"));
}

// Draws the first drawCountBox rows of the written table into circles.pdf, with settings from the
// session formats and the circle format file. The folder is joined straight to the file name, with
// no separator added. Returns false when drawing gives no outcome or a status other than Written;
// on success the first picture opens in the default viewer.
bool CDLGToolsCircleTable::DrawPages(const std::string& tablePath, const std::string& folder) {
    TablePagesRequest request{
        tablePath,
        session_.inputs.annotationPath,
        session_.inputs.annotationType,
        static_cast<size_t>(drawCountBox->value()),
        {SiteDrawSettings(session_.formats, session_.inputs.toolPaths), WorkspaceFile(kCircleFormatFile)},
        folder + "circles.pdf"};
    // The bar is reused for pages: its maximum is the draw count and each page report sets index +
    // 1, so page 0 of 25 shows 1 of 25.
    progressBar->setMaximum(drawCountBox->value());
    progressBar->setValue(0);
    CirclePagesWatch watch{[this](const PageReport& page) {
                               progressBar->setValue(page.index + 1);
                               QApplication::processEvents();
                           },
                           &cancel_};
    std::optional<CirclePagesOutcome> outcome = DrawTablePages(request, watch);
    if (!outcome || outcome->status != PagesStatus::Written) return false;
    Plat().OpenWithDefaultViewer(outcome->pictures.front());
    return true;
}

void CDLGToolsCircleTable::ShowTable(const CircleTableText& table) {
    // A sorting table moves rows while items are set, which would scatter a row's cells, so
    // sorting stays off until every cell is placed.
    tableView->setSortingEnabled(false);
    tableView->clear();
    tableView->setColumnCount(static_cast<int>(table.header.size()));
    tableView->setRowCount(static_cast<int>(table.rows.size()));
    QStringList header;
    for (const std::string& name : table.header) header << ToQt(name);
    tableView->setHorizontalHeaderLabels(header);
    // Each row must hold at least as many cells as the header has names, since cells are read by
    // header position.
    for (size_t row = 0; row < table.rows.size(); ++row)
        for (size_t column = 0; column < table.header.size(); ++column)
            tableView->setItem(static_cast<int>(row), static_cast<int>(column), new TableCell(table.rows[row][column]));
    tableView->setSortingEnabled(true);
    // Column returns npos when there is no "reads" header; the grid then keeps file order.
    const size_t reads = table.Column("reads");
    if (reads != std::string::npos) tableView->sortItems(static_cast<int>(reads), Qt::DescendingOrder);
    tableView->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
}

void CDLGToolsCircleTable::OnDrawRow(int row) {
    // Finds a cell by its header text, so sorting and column order do not matter; a missing column
    // yields an empty string. The row index is the visible row, which after sorting is the one
    // clicked.
    auto text = [this, row](const char* name) {
        for (int column = 0; column < tableView->columnCount(); ++column)
            if (tableView->horizontalHeaderItem(column)->text() == QString::fromUtf8(name))
                return tableView->item(row, column)->text().toStdString();
        return std::string();
    };
    CurrentSite site;
    site.siteChrom = text("chrom");
    site.siteStartText = text("start");
    site.siteEndText = text("end");
    // The start and end texts are kept beside their parsed numbers.
    site.siteStart = ParseSiteNumber(site.siteStartText);
    site.siteEnd = ParseSiteNumber(site.siteEndText);
    DrawSiteCirclesFromForm(session_, site);
}

namespace {
// Registers a factory for this form id; the dialog is built only when the form is asked for.
const FormRegistration kRegistration{FormId::CircleTableTool,
                                     [](Session& session) { return new CDLGToolsCircleTable(session); }};
}  // namespace

}  // namespace tallowby
