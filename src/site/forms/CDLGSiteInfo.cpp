/*
 * Runs the "Site Info" dialog for the session's current site. The first Get writes the site's
 * sequence and opens it in the default viewer, the second shows the splice sites found around the
 * site, and Search looks for a shifted site. A search result with an offer goes to the notice
 * form. The AdjustInputSite action registered here moves the session's site and refreshes
 * whichever draw-site and site-info forms are open; gOpenForm is how that action reaches the live
 * dialog.
 */
#include "site/forms/CDLGSiteInfo.h"

#include "app/Session.h"
#include "app/forms/CDLGErrCircConfig.h"
#include "app/forms/FormCatalog.h"
#include "base/ExternalRun.h"
#include "base/Messages.h"
#include "base/Workspace.h"
#include "base/WorkspaceLock.h"
#include "site/SiteInfo.h"
#include "site/forms/CDLGDrawSite.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tallowby {

namespace {
// Set by the constructor and cleared by the destructor only while it still points at that form, so
// an older form closing does not clear a newer one.
CDLGSiteInfo* gOpenForm = nullptr;
QString ToQt(const std::string& text) { return QString::fromStdString(text); }

// Accepting the offer moves the current site, and the open forms show it.
void AdjustInputSite(Session& session) {
    // The site is adjusted first because both open forms read the new Start, End and input-site
    // text from the session.
    ApplyAdjustedSite(session.siteInfo, session.site);
    if (CDLGDrawSite* site = CDLGDrawSite::OpenForm())
        site->ShowSiteNumbers(session.site.siteStartText, session.site.siteEndText);
    if (CDLGSiteInfo* info = CDLGSiteInfo::OpenForm()) info->ShowInputSite();
}
}  // namespace

CDLGSiteInfo::CDLGSiteInfo(Session& session, QWidget* parent)
    : FormDialog(FormId::SiteInfo, QStringLiteral("Site Info"), parent), session_(session) {
    inputSiteLabel = new QLabel;
    getSequenceButton = new QPushButton(QStringLiteral("Get"));
    getSpliceButton = new QPushButton(QStringLiteral("Get"));
    searchButton = new QPushButton(QStringLiteral("Search"));
    statusLine = new QLabel;
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Get gemone sequence")), 0, 0);
    grid->addWidget(getSequenceButton, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Get splicing site")), 0, 2);
    grid->addWidget(getSpliceButton, 0, 3);
    grid->addWidget(new QLabel(QStringLiteral(
                        "Adjust site to splicing site ( AG/GT ) or annotation file ( only for circle site )")),
                    1, 0, 1, 4);
    grid->addWidget(searchButton, 2, 3);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(inputSiteLabel);
    layout->addSpacing(12);
    layout->addLayout(grid);
    layout->addWidget(statusLine);
    setMinimumWidth(480);

    connect(getSequenceButton, &QPushButton::clicked, this, &CDLGSiteInfo::OnGetSequence);
    connect(getSpliceButton, &QPushButton::clicked, this, &CDLGSiteInfo::OnGetSplice);
    connect(searchButton, &QPushButton::clicked, this, &CDLGSiteInfo::OnSearch);

    // The input-site text is rebuilt from the current site before the label shows it.
    RefreshInputSiteText(session_.siteInfo, session_.site);
    ShowInputSite();
    // This is where the form becomes the open form, so AdjustInputSite can refresh its label from
    // now on.
    gOpenForm = this;
    statusSink_.emplace(statusLine);
    CenterOnScreen();
}

CDLGSiteInfo::~CDLGSiteInfo() {
    if (gOpenForm == this) gOpenForm = nullptr;
}

CDLGSiteInfo* CDLGSiteInfo::OpenForm() { return gOpenForm; }

void CDLGSiteInfo::ShowInputSite() { inputSiteLabel->setText(ToQt(session_.siteInfo.inputSiteText)); }

void CDLGSiteInfo::OnGetSequence() {
    // The workspace lock lives until this handler returns, covering the write and the viewer call.
    const WorkspaceLock lock = HoldWorkspace(WorkspacePath());
    const SiteInfoReference reference{session_.siteInfoReference, session_.chromosomeLengths};
    // A path comes back only when a sequence file was produced; otherwise no viewer is opened.
    if (std::optional<std::string> path = WriteSiteSequence(reference, session_.site, session_.inputs.Database()))
        OpenWithDefaultViewer(*path);
}

void CDLGSiteInfo::OnGetSplice() {
    const SiteInfoReference reference{session_.siteInfoReference, session_.chromosomeLengths};
    // Without a result nothing is shown; with one, its text goes to an information message.
    if (std::optional<SpliceSites> sites =
            FindSpliceSites(session_.siteInfo, reference, session_.site, session_.inputs.Database()))
        ShowInformation(sites->text);
}

void CDLGSiteInfo::OnSearch() {
    const WorkspaceLock lock = HoldWorkspace(WorkspacePath());
    const FormState& state = session_.inputs;
    std::optional<SiteSearchResult> result =
        SearchSiteShift(session_.siteInfo, {session_.siteInfoReference, session_.chromosomeLengths}, session_.site,
                        state.Database(), state.annotationPath, state.annotationType, session_.annotation);
    // No result: the handler ends without a message.
    if (!result) return;
    // Without an offer, the search text is only shown; with one, the result's notice is handed to
    // the notice form.
    if (!result->offer) {
        ShowInformation(result->text);
        return;
    }
    RunNoticeForm(session_, result->notice);
}

namespace {
const FormRegistration kRegistration{FormId::SiteInfo, [](Session& session) { return new CDLGSiteInfo(session); }};
// The comma expression runs the registration during static initialization; the bool exists only to
// hold its result.
const bool kAdjustRegistered = (RegisterNoticeAction(NoticeKind::AdjustInputSite, AdjustInputSite), true);
}  // namespace

}  // namespace tallowby
