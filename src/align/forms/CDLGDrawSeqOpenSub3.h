#pragma once
// The " Info " page of the result window: every query with where its sites are, a summary line,
// the hand-over of a query to the Blast form, the table query_info.txt, and the sample's table of
// reads per circle site (Get Table).

#include "align/QueryTexts.h"

#include <QWidget>

class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace tallowby {

struct Session;

class CDLGDrawSeqOpenSub3 : public QWidget {
public:
    CDLGDrawSeqOpenSub3(Session& session, QWidget* parent = nullptr);

    // Fills the page from the sequence search results.
    void Open();

    QLabel* summaryLine = nullptr;
    QListWidget* queryList = nullptr;
    QPlainTextEdit* siteTexts = nullptr;
    QPushButton* blastButton = nullptr;
    QPushButton* getTextButton = nullptr;
    QPushButton* getTableButton = nullptr;

private:
    void ShowSelectedQuery();
    void OnBlast();
    void OnGetText();
    void OnGetTable();

    QueryTexts texts_;

private:
    Session& session_;
};

}  // namespace tallowby
