#include "align/forms/CDLGDrawSeqOpenSub1ChooseCircle.h"

#include "align/SequenceDrawing.h"
#include "align/SequenceInfoFiles.h"
#include "app/Session.h"
#include "app/forms/FormCatalog.h"
#include "app/forms/OrderedList.h"
#include "site/SiteDraw.h"
#include "site/SitePipeline.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tallowby {

namespace {
// The drawing of the chosen queries at the current site.
QueryCircleDrawing ChosenDrawing(const Session& session) {
    const CurrentSite& site = session.site;
    return CircleDrawingOf(session.sequenceResults, {site.siteChrom, site.siteStart, site.siteEnd},
                           session.sequenceDraw.circleDrawList);
}
}  // namespace

CDLGDrawSeqOpenSub1ChooseCircle::CDLGDrawSeqOpenSub1ChooseCircle(Session& session, QWidget* parent)
    : IsoformChooser(session, session.queryPipeline, session.queryAnnotation, FormId::SequenceChooser,
                     QStringLiteral("Sequence isoform choose"), parent) {
    chosenQueryText = new QPlainTextEdit;
    chosenQueryText->setReadOnly(true);
    chosenQueryText->setLineWrapMode(QPlainTextEdit::NoWrap);
    auto* queries = new QHBoxLayout;
    queries->addWidget(chosenQueryText, 1);
    queries->addLayout(BuildButtonColumn());

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addLayout(BuildLists());
    layout->addLayout(BuildInfoColumn());
    layout->addWidget(new QLabel(QStringLiteral("Draw site about the query ID you choose")));
    layout->addLayout(queries);
    setMinimumSize(620, 600);

    ConnectListControls();
    connect(okButton, &QPushButton::clicked, this, &CDLGDrawSeqOpenSub1ChooseCircle::OnOk);

    // Without a gene the queries can still be read, so the list controls stay in place, disabled.
    if (!ShowEntries("the position"))
        for (QWidget* off : ListControls()) off->setEnabled(false);
    chosenQueryText->setPlainText(
        QString::fromStdString(BuildChosenQueryText(session_.sequenceDraw.circleDrawList)).remove(QLatin1Char('\r')));
    CenterOnScreen();
}

void CDLGDrawSeqOpenSub1ChooseCircle::AddToDrawList(int allRow) {
    AddOrSelect(drawList, allList->item(allRow)->text(), allRow);
}

void CDLGDrawSeqOpenSub1ChooseCircle::OnOk() {
    // The queries' pieces go into the site folder first; a file that could not be written ends OK
    // with its message, and the form stays open.
    QueryCircleDrawing drawing = ChosenDrawing(session_);
    if (!WriteSequenceSiteFile(drawing) || !WriteSequenceQueryFile(drawing)) return;
    if (!ConfirmDrawOrder(pipeline_, DrawListEntries())) return;
    accept();
}

namespace {
const FormRegistration kRegistration{FormId::SequenceChooser,
                                     [](Session& session) { return new CDLGDrawSeqOpenSub1ChooseCircle(session); }};
}  // namespace

}  // namespace tallowby
