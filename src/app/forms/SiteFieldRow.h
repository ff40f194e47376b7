#pragma once
// The site row the site forms share: Chrom - Start - End edits and Clean, which empties them and
// forgets the current site. A form derives from this and calls BuildSiteRow(this, site) once (Clean forgets `site`); it
// adds its own buttons from column 6 on.

class QGridLayout;
class QLineEdit;
class QPushButton;
class QWidget;

namespace tallowby {

struct CurrentSite;

struct SiteFieldRow {
    QLineEdit* chromEdit = nullptr;
    QLineEdit* startEdit = nullptr;
    QLineEdit* endEdit = nullptr;
    QPushButton* cleanButton = nullptr;

    // The labels over the edits in row 0, the edits and Clean in row 1, owned by `owner`'s layout.
    QGridLayout* BuildSiteRow(QWidget* owner, CurrentSite& site);
};

}  // namespace tallowby
