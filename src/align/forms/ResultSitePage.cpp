/*
 * Base of the circle and linear result pages. ShowPositions lists the positions and selects the
 * first, and the row-change signal then runs SelectPosition. SelectPosition fills the Query ID
 * list from the subclass's QueriesAt and seeds the Draw ID list with every query, each keyed by
 * its Query ID row. The selected query's row goes to the subclass's IdInfo for the text box.
 * shownPosition_ indexes positions_ and is -1 while nothing is shown; SelectedPosition,
 * SetSiteFromPosition and ShowIdInfo all rely on it.
 */
#include "align/forms/ResultSitePage.h"

#include "align/ResultPositions.h"
#include "app/Session.h"
#include "app/forms/FormCatalog.h"
#include "app/forms/OrderedList.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

namespace tallowby {

namespace {
QString ToQt(const std::string& text) { return QString::fromStdString(text); }
}  // namespace

ResultSitePage::ResultSitePage(Session& session, QWidget* parent) : QWidget(parent), session_(session) {
    positionList = new QListWidget;
    queryList = new QListWidget;
    drawList = new QListWidget;
    addButton = new QPushButton(QStringLiteral("->"));
    upButton = new QPushButton(QStringLiteral("↑"));
    downButton = new QPushButton(QStringLiteral("↓"));
    deleteButton = new QPushButton(QStringLiteral("Delete"));
    delAllButton = new QPushButton(QStringLiteral("Del ALL"));
    siteInfoButton = new QPushButton(QStringLiteral("Site Info"));
    messageLine = new QLabel;
    idInfo = new QPlainTextEdit;
    idInfo->setReadOnly(true);
    idInfo->setLineWrapMode(QPlainTextEdit::NoWrap);
    for (QPushButton* narrow : {addButton, upButton, downButton}) narrow->setMaximumWidth(36);

    grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("Position")), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("Query ID")), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Draw ID")), 0, 3);
    grid->addWidget(positionList, 1, 0, 4, 1);
    grid->addWidget(queryList, 1, 1, 4, 1);
    grid->addWidget(addButton, 2, 2);
    grid->addWidget(drawList, 1, 3, 4, 1);
    grid->addWidget(upButton, 1, 4);
    grid->addWidget(downButton, 2, 4);
    grid->addWidget(deleteButton, 1, 5);
    grid->addWidget(delAllButton, 2, 5);
    grid->addWidget(siteInfoButton, 3, 5);
    grid->addWidget(messageLine, 5, 0, 1, 4);
    grid->addWidget(new QLabel(QStringLiteral("ID Info")), 6, 0);
    grid->addWidget(idInfo, 7, 0, 4, 4);

    connect(positionList, &QListWidget::currentRowChanged, this, [this](int row) {
        // Skips -1, which clearing the list emits. Also skips the row already shown, so the
        // setCurrentRow call inside SelectPosition does not run it a second time.
        if (row >= 0 && row != shownPosition_) SelectPosition(row);
    });
    connect(queryList, &QListWidget::currentRowChanged, this, &ResultSitePage::ShowIdInfo);
    connect(addButton, &QPushButton::clicked, this, [this] {
        // The entry keeps its Query ID row as its key, which ChosenRows later reads back with
        // KeyOf.
        if (QListWidgetItem* selected = queryList->currentItem())
            AddOrSelect(drawList, selected->text(), queryList->currentRow());
    });
    connect(upButton, &QPushButton::clicked, this, [this] { MoveCurrentRow(drawList, -1); });
    connect(downButton, &QPushButton::clicked, this, [this] { MoveCurrentRow(drawList, 1); });
    connect(deleteButton, &QPushButton::clicked, this, [this] { DeleteCurrentRow(drawList); });
    // Del ALL empties the Draw ID list directly, with no page code in between.
    connect(delAllButton, &QPushButton::clicked, drawList, &QListWidget::clear);
    connect(siteInfoButton, &QPushButton::clicked, this, &ResultSitePage::OnSiteInfo);
}

void ResultSitePage::ShowPositions(std::vector<SiteKey> positions, const std::string& noSitesText) {
    positions_ = std::move(positions);
    // Reset before the list changes, so that setCurrentRow(0) below counts as a new row and its
    // signal runs SelectPosition(0).
    shownPosition_ = -1;
    positionList->clear();
    if (positions_.empty()) {
        // Every direct child widget except the message line is hidden, leaving only the message on
        // the page.
        for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (child != messageLine) child->hide();
        messageLine->setText(ToQt(noSitesText));
        return;
    }
    messageLine->hide();
    for (const SiteKey& position : positions_) positionList->addItem(ToQt(PositionText(position)));
    // This emits currentRowChanged, and its handler calls SelectPosition(0).
    positionList->setCurrentRow(0);
}

void ResultSitePage::SelectPosition(int index) {
    // Out-of-range indices, -1 included, are ignored and leave the shown position as it was.
    if (index < 0 || index >= static_cast<int>(positions_.size())) return;
    shownPosition_ = index;
    // shownPosition_ is already set at this point, so the handler ignores the signal this call
    // raises.
    if (positionList->currentRow() != index) positionList->setCurrentRow(index);
    queryList->clear();
    drawList->clear();
    int row = 0;
    for (const std::string& query : QueriesAt(positions_[static_cast<size_t>(index)])) {
        queryList->addItem(ToQt(query));
        // Each query at the position also goes into the Draw ID list, keyed by its Query ID row.
        // For example, queries q1 and q1 give entries keyed 0 and 1.
        AddOrSelect(drawList, ToQt(query), row++);
    }
    queryList->setCurrentRow(0);
    // The row signal from setCurrentRow(0) already runs ShowIdInfo. With no queries the row stays
    // -1, and this call returns at once.
    ShowIdInfo();
}

const SiteKey* ResultSitePage::SelectedPosition() const {
    // This points into positions_ and stays valid only until ShowPositions replaces the vector.
    return shownPosition_ >= 0 ? &positions_[static_cast<size_t>(shownPosition_)] : nullptr;
}

void ResultSitePage::SetSiteFromPosition() {
    const SiteKey* position = SelectedPosition();
    if (!position) return;
    CurrentSite& site = session_.site;
    // The values are copied unchanged from the SiteKey, once as numbers and once as the text the
    // site forms show.
    site.siteChrom = position->chrom;
    site.siteStart = position->start;
    site.siteEnd = position->end;
    site.siteStartText = std::to_string(position->start);
    site.siteEndText = std::to_string(position->end);
}

std::vector<int> ResultSitePage::ChosenRows() const {
    std::vector<int> rows;
    // Keys are collected in display order. For example, add rows 2 and then 0, move the second
    // entry up, and the result is {0, 2}.
    for (int entry = 0; entry < drawList->count(); ++entry) rows.push_back(KeyOf(drawList, entry));
    return rows;
}

void ResultSitePage::ShowIdInfo() {
    const SiteKey* position = SelectedPosition();
    int row = queryList->currentRow();
    // With no position shown or no query row current, the box keeps whatever text it had.
    if (!position || row < 0) return;
    // The text keeps its CR LF line ends; the box shows one line break for each.
    idInfo->setPlainText(ToQt(IdInfo(*position, row)).remove(QLatin1Char('\r')));
}

void ResultSitePage::OnSiteInfo() {
    // The session's current site is written first, so the Site Info form, run on the same session,
    // receives this position.
    SetSiteFromPosition();
    RunForm(FormId::SiteInfo, session_);
}

}  // namespace tallowby
