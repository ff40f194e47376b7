#pragma once
// What the circle and linear pages of the result window share: the positions (sites, best first),
// the queries at the selected position, the Draw ID list of the queries chosen for a drawing (each
// entry keeps the row of the Query ID list it was chosen from, so two tied circles of one query
// stay two), the ID info of the selected query, and the message line shown when there are no sites.

#include "align/BlastHit.h"

#include <QWidget>

#include <string>
#include <vector>

class QGridLayout;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace tallowby {

struct Session;

class ResultSitePage : public QWidget {
public:
    ResultSitePage(Session& session, QWidget* parent = nullptr);

    // Lists the positions; with none, shows only the message line with `noSitesText`.
    void ShowPositions(std::vector<SiteKey> positions, const std::string& noSitesText);
    void SelectPosition(int index);

    // The selected position, stored as the current site (0-based start, 1-based end).
    void SetSiteFromPosition();
    [[nodiscard]] const SiteKey* SelectedPosition() const;
    // The Query ID rows the Draw ID list keeps, top to bottom.
    [[nodiscard]] std::vector<int> ChosenRows() const;

    QListWidget* positionList = nullptr;
    QListWidget* queryList = nullptr;
    QPushButton* addButton = nullptr;  // "->"
    QListWidget* drawList = nullptr;
    QPushButton* upButton = nullptr;
    QPushButton* downButton = nullptr;
    QPushButton* deleteButton = nullptr;
    QPushButton* delAllButton = nullptr;
    QPushButton* siteInfoButton = nullptr;
    QLabel* messageLine = nullptr;
    QPlainTextEdit* idInfo = nullptr;

protected:
    // The query ids of the entries at a position, in row order, and the ID info of one entry.
    virtual std::vector<std::string> QueriesAt(const SiteKey& position) const = 0;
    virtual std::string IdInfo(const SiteKey& position, int row) const = 0;

    // The grid of the shared controls; pages add their own buttons to it.
    QGridLayout* grid = nullptr;
    Session& session_;

private:
    void ShowIdInfo();
    void OnSiteInfo();

    std::vector<SiteKey> positions_;
    int shownPosition_ = -1;
};

}  // namespace tallowby
