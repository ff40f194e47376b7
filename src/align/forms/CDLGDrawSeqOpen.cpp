#include "align/forms/CDLGDrawSeqOpen.h"

#include "align/SequenceResults.h"
#include "align/forms/CDLGDrawSeqOpenSub1.h"
#include "align/forms/CDLGDrawSeqOpenSub2.h"
#include "align/forms/CDLGDrawSeqOpenSub3.h"
#include "app/forms/FormCatalog.h"

#include <QTabWidget>
#include <QVBoxLayout>

namespace tallowby {

CDLGDrawSeqOpen::CDLGDrawSeqOpen(QWidget* parent)
    : FormDialog(FormId::SequenceInfo, QStringLiteral("Sequence Info"), parent) {
    tabs = new QTabWidget;
    circlePage = new CDLGDrawSeqOpenSub1;
    linearPage = new CDLGDrawSeqOpenSub2;
    infoPage = new CDLGDrawSeqOpenSub3;
    tabs->addTab(circlePage, QStringLiteral(" Circle "));
    tabs->addTab(linearPage, QStringLiteral(" Linear "));
    tabs->addTab(infoPage, QStringLiteral(" Info "));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs);
    setMinimumSize(820, 560);

    circlePage->Open();
    linearPage->Open();
    infoPage->Open();
    const SequenceResults& results = SequencePipeline();
    tabs->setCurrentIndex(!results.circleSites.empty() ? 0 : !results.linearSites.empty() ? 1 : 2);
    CenterOnScreen();
}

namespace {
const FormRegistration kRegistration{FormId::SequenceInfo, [] { return new CDLGDrawSeqOpen; }};
}  // namespace

}  // namespace tallowby
