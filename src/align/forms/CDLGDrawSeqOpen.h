#pragma once
// "Sequence Info": what a sequence search found, on three pages — the circle sites, the linear
// sites, and every query with its sites. It opens on the first page that has something to show.

#include "app/forms/FormDialog.h"
#include "app/forms/StatusLine.h"

#include <optional>

class QLabel;
class QTabWidget;

namespace tallowby {

struct Session;

class CDLGDrawSeqOpenSub1;
class CDLGDrawSeqOpenSub2;
class CDLGDrawSeqOpenSub3;

class CDLGDrawSeqOpen : public FormDialog {
public:
    CDLGDrawSeqOpen(Session& session, QWidget* parent = nullptr);

    QTabWidget* tabs = nullptr;
    CDLGDrawSeqOpenSub1* circlePage = nullptr;
    CDLGDrawSeqOpenSub2* linearPage = nullptr;
    CDLGDrawSeqOpenSub3* infoPage = nullptr;
    QLabel* statusLine = nullptr;  // where a drawing or table is, when no program here opens it

private:
    Session& session_;
    std::optional<StatusLineSink> statusSink_;
};

}  // namespace tallowby
