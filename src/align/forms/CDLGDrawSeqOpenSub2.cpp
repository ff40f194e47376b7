/*
 * Adds the Linear and Seq format buttons and Draw Linear to the grid of ResultSitePage. QueriesAt
 * and IdInfo both index ChainsAt for a position by list row, so a row number means the same chain
 * in each. Draw Linear checks that Draw IDs were chosen, loads the annotation for the position's
 * chromosome, rebuilds session_.sequenceDraw.linearDrawList from the chosen rows, and opens the
 * viewer on that chain drawing at the locus found for the site.
 */
#include "align/forms/CDLGDrawSeqOpenSub2.h"

#include "align/QueryCircleDraw.h"
#include "align/ResultPositions.h"
#include "align/SequenceDrawing.h"
#include "app/Session.h"
#include "app/forms/FormCatalog.h"
#include "base/Messages.h"
#include "site/SiteLocus.h"
#include "viewer/forms/ViewerLaunch.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace tallowby {

CDLGDrawSeqOpenSub2::CDLGDrawSeqOpenSub2(Session& session, QWidget* parent) : ResultSitePage(session, parent) {
    linearFormatButton = new QPushButton(QStringLiteral("Linear"));
    sequenceFormatButton = new QPushButton(QStringLiteral("Seq"));
    drawLinearButton = new QPushButton(QStringLiteral("Draw Linear"));
    drawLinearButton->setMinimumHeight(36);
    grid->addWidget(new QLabel(QStringLiteral("Format")), 6, 5);
    grid->addWidget(linearFormatButton, 7, 5);
    grid->addWidget(sequenceFormatButton, 8, 5);
    grid->addWidget(drawLinearButton, 10, 5);

    connect(linearFormatButton, &QPushButton::clicked, this, [this] { RunForm(FormId::LinearFormat, session_); });
    connect(sequenceFormatButton, &QPushButton::clicked, this, [this] { RunForm(FormId::SequenceFormat, session_); });
    connect(drawLinearButton, &QPushButton::clicked, this, &CDLGDrawSeqOpenSub2::OnDrawLinear);
}

void CDLGDrawSeqOpenSub2::Open() { ShowPositions(LinearPositions(session_.sequenceResults), "No linear sites found."); }

std::vector<std::string> CDLGDrawSeqOpenSub2::QueriesAt(const SiteKey& position) const {
    std::vector<std::string> queries;
    for (const HitChain& chain : ChainsAt(session_.sequenceResults, position)) queries.push_back(QueryOf(chain));
    return queries;
}

std::string CDLGDrawSeqOpenSub2::IdInfo(const SiteKey& position, int row) const {
    std::vector<HitChain> chains = ChainsAt(session_.sequenceResults, position);
    // A row past the end of the chain list gives empty text.
    if (row >= static_cast<int>(chains.size())) return "";
    const HitChain& chain = chains[static_cast<size_t>(row)];
    auto sequence = session_.sequenceResults.querySequences.find(QueryOf(chain));
    // A query with no stored sequence is reported with length 0.
    int length =
        sequence == session_.sequenceResults.querySequences.end() ? 0 : static_cast<int>(sequence->second.size());
    return BuildChainIdInfo(chain, length);
}

void CDLGDrawSeqOpenSub2::OnDrawLinear() {
    if (drawList->count() == 0) {
        ShowNotice("Please choose at least one Draw ID.");
        return;
    }
    SetSiteFromPosition();
    const SiteKey& position = *SelectedPosition();
    // When loading fails the handler returns, and the draw list from an earlier run stays as it
    // was.
    if (!LoadDrawingAnnotation(session_.queryAnnotation, session_.inputs.annotationPath, session_.inputs.annotationType,
                               position.chrom))
        return;
    std::vector<HitChain> chains = ChainsAt(session_.sequenceResults, position);
    std::vector<HitChain>& chosen = session_.sequenceDraw.linearDrawList;
    // The list is cleared first, so rows chosen in an earlier run do not pile up in it.
    chosen.clear();
    // Rows outside the chain list are skipped.
    for (int row : ChosenRows())
        if (row >= 0 && row < static_cast<int>(chains.size())) chosen.push_back(chains[static_cast<size_t>(row)]);
    const SiteRange site{position.chrom, position.start, position.end};
    ShowViewerHelpThenOpenStructure(session_, ChainDrawingOf(session_.sequenceResults, position, chosen),
                                    FindViewerLocus(session_.queryAnnotation, session_.inputs.annotationType, site));
}

}  // namespace tallowby
