/*
 * Builds the Chrom, Start and End edits and the Clean button that the site forms share, in one
 * grid. The struct keeps pointers to the edits so the deriving form can read and fill them. The
 * only link to the shared CurrentSite is Clean, which empties the three edits and resets the site
 * together.
 */
#include "app/forms/SiteFieldRow.h"

#include "app/SharedState.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace tallowby {

QGridLayout* SiteFieldRow::BuildSiteRow(QWidget* owner, CurrentSite& site) {
    chromEdit = new QLineEdit;
    startEdit = new QLineEdit;
    endEdit = new QLineEdit;
    cleanButton = new QPushButton(QStringLiteral("Clean"));
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Chrom")), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("Start")), 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("End")), 0, 4);
    grid->addWidget(chromEdit, 1, 0);
    grid->addWidget(new QLabel(QStringLiteral("-")), 1, 1);
    grid->addWidget(startEdit, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("-")), 1, 3);
    grid->addWidget(endEdit, 1, 4);
    grid->addWidget(cleanButton, 1, 5);
    // Capturing this relies on the row being a base of owner. owner is the context object, so the
    // connection ends when that form is destroyed.
    QObject::connect(cleanButton, &QPushButton::clicked, owner, [this, &site] {
        chromEdit->clear();
        startEdit->clear();
        endEdit->clear();
        // Resets the site to a value-initialised CurrentSite at the same moment the edits empty,
        // so the fields and the shared site never disagree after Clean.
        site = CurrentSite{};
    });
    return grid;
}

}  // namespace tallowby
