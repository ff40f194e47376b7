#pragma once
// "Draw site": type a site, pick the annotation and database, and draw the site's circles (or, with
// the viewer, its linear structure or position).

#include "app/forms/FormDialog.h"
#include "app/forms/QueryInputRows.h"
#include "app/forms/SiteFieldRow.h"
#include "app/forms/StatusLine.h"

#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tallowby {

struct Session;

class CDLGDrawSite : public FormDialog, public SiteFieldRow, public QueryInputRows {
public:
    CDLGDrawSite(Session& session, QWidget* parent = nullptr);
    ~CDLGDrawSite() override;

    // The site form open at the moment (the site-adjust notice rewrites its Start and End), or null.
    static CDLGDrawSite* OpenForm();
    void ShowSiteNumbers(const std::string& startText, const std::string& endText);

    QPushButton* siteInfoButton = nullptr;
    QComboBox* annotationTypeList = nullptr;
    QComboBox* drawTypeList = nullptr;
    QPushButton* drawButton = nullptr;
    QLabel* statusLine = nullptr;

private:
    QLayout* BuildSiteRowWithInfo();
    QLayout* BuildDrawRow();
    void ReadSiteFields();
    void OnDraw();
    void DrawCircle();
    void OnSiteInfo();
    void OnChromChanged(const QString& text);
    void OnStartChanged(const QString& text);

private:
    Session& session_;
    std::optional<StatusLineSink> statusSink_;
};

}  // namespace tallowby
