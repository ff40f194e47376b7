#pragma once
// What the two isoform choosers share: a heading, the site's circles in "All isoforms", the ordered
// "Draw isoforms in order" list with its buttons, and the structure text of the selected circle on
// three tabs. The site's chooser and the sequence chooser add their own rows and their OK.

#include "app/forms/FormDialog.h"

#include <string>
#include <vector>

class QGridLayout;
class QLabel;
class QLayout;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTabBar;
class QVBoxLayout;

namespace tallowby {

struct AnnotationModel;
struct Session;
struct SitePipelineState;

class IsoformChooser : public FormDialog {
public:
    // The circles to choose from are `pipeline`'s, found in `model`; OK confirms the order in `pipeline`.
    IsoformChooser(Session& session, SitePipelineState& pipeline, const AnnotationModel& model, FormId id,
                   const QString& title, QWidget* parent);

    // The entry names in the draw list, top to bottom.
    std::vector<std::string> DrawListEntries() const;

    QLabel* heading = nullptr;
    QLabel* allLabel = nullptr;
    QListWidget* allList = nullptr;
    QPushButton* addButton = nullptr;  // "->"
    QLabel* drawLabel = nullptr;
    QListWidget* drawList = nullptr;
    QPushButton* upButton = nullptr;
    QPushButton* downButton = nullptr;
    QPushButton* deleteButton = nullptr;
    QPushButton* delAllButton = nullptr;
    QTabBar* tabs = nullptr;
    QPlainTextEdit* infoText = nullptr;
    QPushButton* okButton = nullptr;
    QPushButton* cancelButton = nullptr;

protected:
    // The two lists in columns 0 and 2 of a grid, their buttons in columns 1, 3 and 4 of rows 1 and 2;
    // `extraRows` more rows from row 3 on are left for the derived form's controls beside the lists.
    QGridLayout* BuildLists(int extraRows = 0);
    // The tabs over the structure text.
    QVBoxLayout* BuildInfoColumn();
    // OK on top, Cancel at the bottom.
    QVBoxLayout* BuildButtonColumn();
    // The list buttons, the selection and the tabs; OK and Cancel stay the derived form's.
    void ConnectListControls();
    // Fills both lists with the site's circles and sets the heading, whose singular and plural lines
    // name the site by `where`; false (heading of no gene, lists empty) when no gene is there.
    bool ShowEntries(const char* where);
    // The controls that mean nothing when the site has no gene.
    std::vector<QWidget*> ListControls() const;

    Session& session_;
    SitePipelineState& pipeline_;
    const AnnotationModel& model_;

private:
    // Puts the entry of row `allRow` of "All isoforms" into the draw list, or selects it there.
    virtual void AddToDrawList(int allRow) = 0;
    void ShowInfo();
};

}  // namespace tallowby
