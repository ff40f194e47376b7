#include "align/forms/CDLGDrawSeqOpenSub2.h"

#include "align/QueryCircleDraw.h"
#include "align/ResultPositions.h"
#include "align/SequenceDrawing.h"
#include "app/Messages.h"
#include "app/SharedState.h"
#include "app/forms/FormCatalog.h"
#include "site/SiteLocus.h"
#include "viewer/ViewerLaunch.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace tallowby {

CDLGDrawSeqOpenSub2::CDLGDrawSeqOpenSub2(QWidget* parent) : ResultSitePage(parent) {
    linearFormatButton = new QPushButton(QStringLiteral("Linear"));
    sequenceFormatButton = new QPushButton(QStringLiteral("Seq"));
    drawLinearButton = new QPushButton(QStringLiteral("Draw Linear"));
    drawLinearButton->setMinimumHeight(36);
    grid->addWidget(new QLabel(QStringLiteral("Format")), 6, 5);
    grid->addWidget(linearFormatButton, 7, 5);
    grid->addWidget(sequenceFormatButton, 8, 5);
    grid->addWidget(drawLinearButton, 10, 5);

    connect(linearFormatButton, &QPushButton::clicked, this, [] { RunForm(FormId::LinearFormat); });
    connect(sequenceFormatButton, &QPushButton::clicked, this, [] { RunForm(FormId::SequenceFormat); });
    connect(drawLinearButton, &QPushButton::clicked, this, &CDLGDrawSeqOpenSub2::OnDrawLinear);
}

void CDLGDrawSeqOpenSub2::Open() { ShowPositions(LinearPositions(SequencePipeline()), "No linear sites found."); }

std::vector<std::string> CDLGDrawSeqOpenSub2::QueriesAt(const SiteKey& position) const {
    std::vector<std::string> queries;
    for (const HitChain& chain : ChainsAt(SequencePipeline(), position)) queries.push_back(QueryOf(chain));
    return queries;
}

std::string CDLGDrawSeqOpenSub2::IdInfo(const SiteKey& position, int row) const {
    std::vector<HitChain> chains = ChainsAt(SequencePipeline(), position);
    if (row >= static_cast<int>(chains.size())) return "";
    const HitChain& chain = chains[static_cast<size_t>(row)];
    auto sequence = SequencePipeline().querySequences.find(QueryOf(chain));
    int length = sequence == SequencePipeline().querySequences.end() ? 0 : static_cast<int>(sequence->second.size());
    return BuildChainIdInfo(chain, length);
}

void CDLGDrawSeqOpenSub2::OnDrawLinear() {
    if (drawList->count() == 0) {
        ShowNotice("Please choose at least one Draw ID.");
        return;
    }
    SetSiteFromPosition();
    const SiteKey& position = *SelectedPosition();
    if (!LoadDrawingAnnotation(Annotation(), Shared().annotationPath, Shared().annotationType, position.chrom)) return;
    std::vector<HitChain> chains = ChainsAt(SequencePipeline(), position);
    std::vector<HitChain>& chosen = SequenceDrawState().linearDrawList;
    chosen.clear();
    for (int row : ChosenRows())
        if (row >= 0 && row < static_cast<int>(chains.size())) chosen.push_back(chains[static_cast<size_t>(row)]);
    const SiteRange site{position.chrom, position.start, position.end};
    ShowViewerHelpThenOpenStructure(ChainDrawingOf(SequencePipeline(), position, chosen),
                                    FindViewerLocus(Annotation(), Shared().annotationType, site));
}

}  // namespace tallowby
