/*
 * Implements the controls both isoform choosers share. The constructor makes the heading, tabs,
 * structure text and OK/Cancel. The derived form then calls BuildLists, BuildInfoColumn and
 * BuildButtonColumn to place the widgets, ConnectListControls to wire them and ShowEntries to fill
 * them; each of these steps uses widgets the list step creates. The draw list is filled through
 * the derived form's AddToDrawList. ShowInfo puts the selected circle's structure text for the
 * current tab into the text box, and DrawListEntries reads the draw list out for OK.
 */
#include "site/forms/IsoformChooser.h"

#include "app/Session.h"
#include "app/forms/OrderedList.h"
#include "base/Text.h"
#include "site/EntryInfo.h"
#include "site/SitePipeline.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

namespace tallowby {

namespace {
// The structure texts keep their CR LF line ends; the boxes show one line break for each.
QString ToQt(const std::string& text) { return QString::fromStdString(text).remove(QLatin1Char('\r')); }
}  // namespace

IsoformChooser::IsoformChooser(Session& session, SitePipelineState& pipeline, const AnnotationModel& model, FormId id,
                               const QString& title, QWidget* parent)
    : FormDialog(id, title, parent), session_(session), pipeline_(pipeline), model_(model) {
    heading = new QLabel;
    heading->setWordWrap(true);
    tabs = new QTabBar;
    // The tab order is the mode order: ShowInfo casts the current tab index to EntryInfoMode, so
    // tabs 0, 1 and 2 are modes 0, 1 and 2.
    for (const char* tab : {"all struct", "draw struct", "pro struct"}) tabs->addTab(QString::fromUtf8(tab));
    infoText = new QPlainTextEdit;
    infoText->setReadOnly(true);
    infoText->setLineWrapMode(QPlainTextEdit::NoWrap);
    okButton = new QPushButton(QStringLiteral("OK"));
    okButton->setMinimumHeight(40);
    cancelButton = new QPushButton(QStringLiteral("Cancel"));
}

QGridLayout* IsoformChooser::BuildLists(int extraRows) {
    allLabel = new QLabel(QStringLiteral("All isoforms"));
    allList = new QListWidget;
    addButton = new QPushButton(QStringLiteral("->"));
    drawLabel = new QLabel(QStringLiteral("Draw isoforms in order"));
    drawList = new QListWidget;
    upButton = new QPushButton(QStringLiteral("↑"));
    downButton = new QPushButton(QStringLiteral("↓"));
    deleteButton = new QPushButton(QStringLiteral("Delete"));
    delAllButton = new QPushButton(QStringLiteral("Del All"));
    for (QPushButton* narrow : {addButton, upButton, downButton}) narrow->setMaximumWidth(36);
    for (QPushButton* small : {deleteButton, delAllButton}) small->setMaximumWidth(80);

    auto* grid = new QGridLayout;
    grid->addWidget(allLabel, 0, 0);
    grid->addWidget(drawLabel, 0, 2);
    // Each list spans 3 + extraRows rows from row 1. With extraRows 1 that is rows 1 to 4, which
    // leaves row 3 for the derived form's controls.
    grid->addWidget(allList, 1, 0, 3 + extraRows, 1);
    grid->addWidget(addButton, 1, 1);
    grid->addWidget(drawList, 1, 2, 3 + extraRows, 1);
    grid->addWidget(upButton, 1, 3);
    grid->addWidget(deleteButton, 1, 4);
    grid->addWidget(downButton, 2, 3);
    grid->addWidget(delAllButton, 2, 4);
    // The last row the lists cover takes the spare height, so the button rows stay their natural
    // size.
    grid->setRowStretch(3 + extraRows, 1);
    return grid;
}

QVBoxLayout* IsoformChooser::BuildInfoColumn() {
    auto* column = new QVBoxLayout;
    // No spacing, so the tab bar sits directly on the text box.
    column->setSpacing(0);
    column->addWidget(tabs);
    column->addWidget(infoText);
    return column;
}

QVBoxLayout* IsoformChooser::BuildButtonColumn() {
    auto* column = new QVBoxLayout;
    column->addWidget(okButton);
    column->addStretch();
    column->addWidget(cancelButton);
    return column;
}

void IsoformChooser::ConnectListControls() {
    connect(allList, &QListWidget::currentRowChanged, this, &IsoformChooser::ShowInfo);
    connect(tabs, &QTabBar::currentChanged, this, &IsoformChooser::ShowInfo);
    // Nothing is added while no row of "All isoforms" is selected, that is while currentRow is -1.
    connect(addButton, &QPushButton::clicked, this, [this] {
        if (allList->currentRow() >= 0) AddToDrawList(allList->currentRow());
    });
    connect(upButton, &QPushButton::clicked, this, [this] { MoveCurrentRow(drawList, -1); });
    connect(downButton, &QPushButton::clicked, this, [this] { MoveCurrentRow(drawList, 1); });
    connect(deleteButton, &QPushButton::clicked, this, [this] { DeleteCurrentRow(drawList); });
    // Del All empties only the draw list; "All isoforms" keeps every entry.
    connect(delAllButton, &QPushButton::clicked, drawList, &QListWidget::clear);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

bool IsoformChooser::ShowEntries(const char* where) {
    const SitePipelineState& state = pipeline_;
    const CurrentSite& site = session_.site;
    const char* chrom = site.siteChrom.c_str();
    // An empty draw order sets only the no-gene heading and leaves both lists empty.
    if (state.drawOrder.empty()) {
        heading->setText(
            ToQt(Format("There is no gene on input site %s:%d..%d.", chrom, site.siteStart, site.siteEnd)));
        return false;
    }
    // Entries are listed by their first member, in drawOrder's own order.
    for (const auto& entry : state.drawOrder) allList->addItem(ToQt(entry.first));
    // Every circle starts in the draw list, placed by the derived form's AddToDrawList.
    for (int row = 0; row < allList->count(); ++row) AddToDrawList(row);
    // No draw-list row stays selected after filling; the selection is on "All isoforms" instead.
    drawList->setCurrentRow(-1);
    const int count = static_cast<int>(state.drawOrder.size());
    heading->setText(ToQt(
        count == 1 ? Format("There is a kind of struct on %s %s:%d..%d.", where, chrom, site.siteStart, site.siteEnd)
                   : Format("There are %d isoforms on %s %s:%d..%d. Any sets of isoforms could be "
                            "drawn in the order you like.",
                            count, where, chrom, site.siteStart, site.siteEnd)));
    // ShowInfo is also called directly, so the text appears even when row 0 was already current
    // and no change was signalled.
    allList->setCurrentRow(0);
    ShowInfo();
    return true;
}

std::vector<QWidget*> IsoformChooser::ListControls() const {
    // The derived form hides these together when there is no gene; the heading, OK and Cancel are
    // not among them.
    return {allLabel,   drawLabel,    allList,      drawList, addButton, upButton,
            downButton, deleteButton, delAllButton, infoText, tabs};
}

void IsoformChooser::ShowInfo() {
    QListWidgetItem* selected = allList->currentItem();
    // Without a selected row, the text box keeps whatever it showed last.
    if (!selected) return;
    infoText->setPlainText(ToQt(BuildEntryInfo(static_cast<EntryInfoMode>(tabs->currentIndex()),
                                               selected->text().toStdString(), pipeline_, model_)));
}

std::vector<std::string> IsoformChooser::DrawListEntries() const {
    std::vector<std::string> entries;
    // The rows are read as they stand, so the result follows any moves the user made.
    for (int row = 0; row < drawList->count(); ++row) entries.push_back(drawList->item(row)->text().toStdString());
    return entries;
}

}  // namespace tallowby
