/*
 * Builds the Info page of the result window from the session's sequence results. Open turns those
 * results into query texts, lists the queries, and shows the site text of the first one. Picking a
 * row redraws the site text. BLAST stores a hand-over for the selected query in the session and
 * runs the Blast form. Get Text writes query_info.txt in list order under the workspace lock, and
 * Get Table writes the per-site read table to a file the user picks. Every handler reads texts_,
 * which only Open fills.
 */
#include "align/forms/CDLGDrawSeqOpenSub3.h"

#include "align/BlastQuery.h"
#include "align/SampleTable.h"
#include "align/SequenceResults.h"
#include "app/Session.h"
#include "app/forms/FormCatalog.h"
#include "base/ExternalRun.h"
#include "base/Workspace.h"
#include "base/WorkspaceLock.h"
#include "platform/Platform.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

namespace tallowby {

namespace {
QString ToQt(const std::string& text) { return QString::fromStdString(text); }
}  // namespace

CDLGDrawSeqOpenSub3::CDLGDrawSeqOpenSub3(Session& session, QWidget* parent) : QWidget(parent), session_(session) {
    summaryLine = new QLabel;
    summaryLine->setWordWrap(true);
    queryList = new QListWidget;
    siteTexts = new QPlainTextEdit;
    siteTexts->setReadOnly(true);
    blastButton = new QPushButton(QStringLiteral("BLAST"));
    getTextButton = new QPushButton(QStringLiteral("Get Text"));
    getTableButton = new QPushButton(QStringLiteral("Get Table"));
    auto* grid = new QGridLayout(this);
    grid->addWidget(summaryLine, 0, 0, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Query ID")), 1, 0);
    grid->addWidget(new QLabel(QStringLiteral("ID Info")), 1, 1);
    grid->addWidget(queryList, 2, 0);
    grid->addWidget(siteTexts, 2, 1);
    grid->addWidget(blastButton, 3, 0, Qt::AlignCenter);
    auto* tableButtons = new QHBoxLayout;
    tableButtons->addWidget(getTextButton);
    tableButtons->addWidget(getTableButton);
    grid->addLayout(tableButtons, 3, 1, Qt::AlignCenter);

    connect(queryList, &QListWidget::currentRowChanged, this, &CDLGDrawSeqOpenSub3::ShowSelectedQuery);
    connect(blastButton, &QPushButton::clicked, this, &CDLGDrawSeqOpenSub3::OnBlast);
    connect(getTextButton, &QPushButton::clicked, this, &CDLGDrawSeqOpenSub3::OnGetText);
    connect(getTableButton, &QPushButton::clicked, this, &CDLGDrawSeqOpenSub3::OnGetTable);
}

void CDLGDrawSeqOpenSub3::Open() {
    // A hand-over left from an earlier opening is dropped, so only a BLAST press after this
    // opening sets one.
    session_.blastQuery.pendingBlastQuery.clear();
    texts_ = BuildQueryTexts(session_.sequenceResults);
    summaryLine->setText(ToQt(texts_.SummaryLine()));
    queryList->clear();
    for (const std::string& query : texts_.infoQueryOrder) queryList->addItem(ToQt(query));
    queryList->setCurrentRow(0);
    // Also reached through the row signal; it is called directly too. With an empty query list no
    // row is current and it returns at once.
    ShowSelectedQuery();
}

void CDLGDrawSeqOpenSub3::ShowSelectedQuery() {
    QListWidgetItem* selected = queryList->currentItem();
    if (!selected) return;
    // Carriage returns are stripped so that CR LF line ends appear as single breaks in the box.
    siteTexts->setPlainText(ToQt(texts_.SiteText(selected->text().toStdString())).remove(QLatin1Char('\r')));
}

void CDLGDrawSeqOpenSub3::OnBlast() {
    QListWidgetItem* selected = queryList->currentItem();
    if (!selected) return;
    const std::string query = selected->text().toStdString();
    // The query id and its sequence from the last search are stored in the session before the
    // Blast form is run with that same session.
    session_.blastQuery.pendingBlastQuery = BlastHandOver(query, session_.sequenceResults.querySequences[query]);
    RunForm(FormId::Blast, session_);
}

void CDLGDrawSeqOpenSub3::OnGetText() {
    // The lock is held until the method returns, covering both writing the file and opening it.
    const WorkspaceLock lock = HoldWorkspace(WorkspacePath());
    std::vector<std::string> order;
    // The file follows the list's display order, read row by row from the widget.
    for (int row = 0; row < queryList->count(); ++row) order.push_back(queryList->item(row)->text().toStdString());
    const std::string path = WorkspaceFile("output/blast_result/query_info.txt");
    // The viewer opens only when the write reports success.
    if (WriteQueryInfo(texts_, order, path)) OpenWithDefaultViewer(path);
}

// The reads per circle site of this search, into a file the user names, as `seq --table` writes it.
void CDLGDrawSeqOpenSub3::OnGetTable() {
    FileDialogRequest request;
    request.filter = "Tables (*.tsv);;All Files (*)";
    request.defaultExtension = "tsv";
    request.initialFolder = WorkspaceFile("output/blast_result/");
    request.initialName = "circ_reads.tsv";
    // A cancelled dialog gives no path, and nothing is written.
    const std::optional<std::string> path = Plat().ChooseSaveFile(request);
    if (!path) return;
    const FormState& inputs = session_.inputs;
    // Besides the results, the table needs the annotation path and type from the shared inputs.
    if (WriteSampleTable(session_.sequenceResults, {inputs.annotationPath, inputs.annotationType}, *path))
        OpenWithDefaultViewer(*path);
}

}  // namespace tallowby
