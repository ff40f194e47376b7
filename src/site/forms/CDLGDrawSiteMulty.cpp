/*
 * Builds the "Circle isoform choose" dialog on the shared IsoformChooser. The list grid gets one
 * extra row, which holds a Format label and a Circle button that opens the circle format form.
 * AddToDrawList inserts each new name at its sorted place and only selects a name already present,
 * so the draw list starts with every circle in byte order. OK passes the draw list, top to bottom,
 * to ConfirmDrawOrder and accepts the dialog only when that returns true.
 */
#include "site/forms/CDLGDrawSiteMulty.h"

#include "app/Session.h"
#include "app/forms/FormCatalog.h"
#include "site/SiteDraw.h"
#include "site/SitePipeline.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace tallowby {

namespace {
// Where a name goes in a list kept in byte order.
int SortedRow(const QListWidget* list, const std::string& name) {
    // A linear scan for the first row whose text is not below `name`. For example, rows "a" and
    // "c" with name "b" give 1, and an empty list gives 0.
    int row = 0;
    while (row < list->count() && list->item(row)->text().toStdString() < name) ++row;
    return row;
}
}  // namespace

CDLGDrawSiteMulty::CDLGDrawSiteMulty(Session& session, QWidget* parent)
    : IsoformChooser(session, session.sitePipeline, session.annotation, FormId::IsoformChooser,
                     QStringLiteral("Circle isoform choose"), parent) {
    QGridLayout* lists = BuildLists(1);
    formatLabel = new QLabel(QStringLiteral("Format"));
    circleButton = new QPushButton(QStringLiteral("Circle"));
    circleButton->setMaximumWidth(80);
    lists->addWidget(formatLabel, 3, 3);
    lists->addWidget(circleButton, 3, 4);

    auto* bottom = new QHBoxLayout;
    bottom->addLayout(BuildInfoColumn(), 1);
    bottom->addLayout(BuildButtonColumn());
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addLayout(lists);
    layout->addLayout(bottom);
    setMinimumSize(600, 500);

    ConnectListControls();
    connect(circleButton, &QPushButton::clicked, this, [this] { RunForm(FormId::CircleFormat, session_); });
    connect(okButton, &QPushButton::clicked, this, &CDLGDrawSiteMulty::OnOk);

    // On false the heading holds the no-gene line, so the list controls and the Format label are
    // hidden.
    if (!ShowEntries("input site")) {
        for (QWidget* hidden : ListControls()) hidden->hide();
        formatLabel->hide();
    }
    CenterOnScreen();
}

void CDLGDrawSiteMulty::AddToDrawList(int allRow) {
    const QString name = allList->item(allRow)->text();
    const QList<QListWidgetItem*> present = drawList->findItems(name, Qt::MatchExactly);
    // A name already in the draw list is only selected, which keeps each name there once.
    if (!present.isEmpty()) {
        drawList->setCurrentItem(present.first());
        return;
    }
    // The new name goes to its byte-order place and becomes the current row.
    int row = SortedRow(drawList, name.toStdString());
    drawList->insertItem(row, name);
    drawList->setCurrentRow(row);
}

void CDLGDrawSiteMulty::OnOk() {
    // The dialog stays open when the order is not confirmed.
    if (ConfirmDrawOrder(pipeline_, DrawListEntries())) accept();
}

namespace {
const FormRegistration kRegistration{FormId::IsoformChooser,
                                     [](Session& session) { return new CDLGDrawSiteMulty(session); }};
}  // namespace

}  // namespace tallowby
