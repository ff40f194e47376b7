/*
 * Places the circle, linear and info pages in tabs above a word-wrapping status label. Each page
 * is filled from the session once, when this form is constructed, and the form then opens on the
 * first page with results.
 */
#include "align/forms/CDLGDrawSeqOpen.h"

#include "align/SequenceResults.h"
#include "align/forms/CDLGDrawSeqOpenSub1.h"
#include "align/forms/CDLGDrawSeqOpenSub2.h"
#include "align/forms/CDLGDrawSeqOpenSub3.h"
#include "app/Session.h"
#include "app/forms/FormCatalog.h"

#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

namespace tallowby {

CDLGDrawSeqOpen::CDLGDrawSeqOpen(Session& session, QWidget* parent)
    : FormDialog(FormId::SequenceInfo, QStringLiteral("Sequence Info"), parent), session_(session) {
    tabs = new QTabWidget;
    circlePage = new CDLGDrawSeqOpenSub1(session);
    linearPage = new CDLGDrawSeqOpenSub2(session);
    infoPage = new CDLGDrawSeqOpenSub3(session);
    tabs->addTab(circlePage, QStringLiteral(" Circle "));
    tabs->addTab(linearPage, QStringLiteral(" Linear "));
    tabs->addTab(infoPage, QStringLiteral(" Info "));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs);
    statusLine = new QLabel;
    statusLine->setWordWrap(true);
    layout->addWidget(statusLine);
    statusSink_.emplace(statusLine);
    setMinimumSize(820, 560);

    // All three pages are filled now, before a tab is chosen, so whichever tab is shown first
    // already has its content.
    circlePage->Open();
    linearPage->Open();
    infoPage->Open();
    const SequenceResults& results = session_.sequenceResults;
    // Index 0 is chosen when there are circle sites, otherwise 1 when there are linear sites,
    // otherwise 2; for example, results with no circles but some linear sites open on Linear.
    tabs->setCurrentIndex(!results.circleSites.empty() ? 0 : !results.linearSites.empty() ? 1 : 2);
    CenterOnScreen();
}

namespace {
const FormRegistration kRegistration{FormId::SequenceInfo,
                                     [](Session& session) { return new CDLGDrawSeqOpen(session); }};
}  // namespace

}  // namespace tallowby
