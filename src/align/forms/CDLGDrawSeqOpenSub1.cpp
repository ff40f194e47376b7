/*
 * Adds format buttons and three draw buttons to the grid of ResultSitePage, whose position and
 * query lists come from the QueriesAt and IdInfo overrides here. Both overrides, like
 * ChosenCircles, index CirclesAt for a position by list row, so a row number refers to the same
 * circle in each. Every draw handler stores the chosen circles in
 * session_.sequenceDraw.circleDrawList and then builds a QueryCircleDrawing for the selected
 * position from that list. Draw Circle and Draw Seq hold the workspace lock; Draw Linear first
 * loads the annotation for the site's chromosome and then opens the viewer.
 */
#include "align/forms/CDLGDrawSeqOpenSub1.h"

#include "align/QueryCircleDraw.h"
#include "align/ResultPositions.h"
#include "align/SequenceDrawInfo.h"
#include "align/SequenceDrawing.h"
#include "app/Session.h"
#include "app/forms/FormCatalog.h"
#include "base/Messages.h"
#include "base/Workspace.h"
#include "base/WorkspaceLock.h"
#include "site/SiteDraw.h"
#include "site/SiteLocus.h"
#include "viewer/forms/ViewerLaunch.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace tallowby {

CDLGDrawSeqOpenSub1::CDLGDrawSeqOpenSub1(Session& session, QWidget* parent) : ResultSitePage(session, parent) {
    circleFormatButton = new QPushButton(QStringLiteral("Circle"));
    linearFormatButton = new QPushButton(QStringLiteral("Linear"));
    sequenceFormatButton = new QPushButton(QStringLiteral("Seq"));
    drawCircleButton = new QPushButton(QStringLiteral("Draw Circle"));
    drawLinearButton = new QPushButton(QStringLiteral("Draw Linear"));
    drawSeqButton = new QPushButton(QStringLiteral("Draw Seq"));
    // The format column fills grid rows 6 to 9 in column 5; the draw row goes in row 11 and spans
    // columns 0 to 3.
    grid->addWidget(new QLabel(QStringLiteral("Format")), 6, 5);
    grid->addWidget(circleFormatButton, 7, 5);
    grid->addWidget(linearFormatButton, 8, 5);
    grid->addWidget(sequenceFormatButton, 9, 5);
    auto* drawRow = new QHBoxLayout;
    drawRow->addStretch();
    for (QPushButton* draw : {drawCircleButton, drawLinearButton, drawSeqButton}) {
        draw->setMinimumHeight(36);
        drawRow->addWidget(draw);
    }
    grid->addLayout(drawRow, 11, 0, 1, 4);

    connect(circleFormatButton, &QPushButton::clicked, this, [this] { RunForm(FormId::CircleFormat, session_); });
    connect(linearFormatButton, &QPushButton::clicked, this, [this] { RunForm(FormId::LinearFormat, session_); });
    connect(sequenceFormatButton, &QPushButton::clicked, this, [this] { RunForm(FormId::SequenceFormat, session_); });
    connect(drawCircleButton, &QPushButton::clicked, this, &CDLGDrawSeqOpenSub1::OnDrawCircle);
    connect(drawLinearButton, &QPushButton::clicked, this, &CDLGDrawSeqOpenSub1::OnDrawLinear);
    connect(drawSeqButton, &QPushButton::clicked, this, &CDLGDrawSeqOpenSub1::OnDrawSeq);
}

void CDLGDrawSeqOpenSub1::Open() { ShowPositions(CirclePositions(session_.sequenceResults), "No circle sites found."); }

// Queries are listed in CirclesAt order, and that order is what the row numbers in IdInfo and
// ChosenCircles rely on.
std::vector<std::string> CDLGDrawSeqOpenSub1::QueriesAt(const SiteKey& position) const {
    std::vector<std::string> queries;
    for (const CircleChain& circle : CirclesAt(session_.sequenceResults, position)) queries.push_back(QueryOf(circle));
    return queries;
}

std::string CDLGDrawSeqOpenSub1::IdInfo(const SiteKey& position, int row) const {
    std::vector<CircleChain> circles = CirclesAt(session_.sequenceResults, position);
    // A row past the end of the circle list gives empty text.
    if (row >= static_cast<int>(circles.size())) return "";
    const CircleChain& circle = circles[static_cast<size_t>(row)];
    auto sequence = session_.sequenceResults.querySequences.find(QueryOf(circle));
    // A query with no stored sequence is reported with length 0.
    int length =
        sequence == session_.sequenceResults.querySequences.end() ? 0 : static_cast<int>(sequence->second.size());
    return BuildCircleIdInfo(circle, length);
}

std::vector<CircleChain> CDLGDrawSeqOpenSub1::ChosenCircles() const {
    std::vector<CircleChain> chosen;
    const SiteKey* position = SelectedPosition();
    if (!position) return chosen;
    std::vector<CircleChain> circles = CirclesAt(session_.sequenceResults, *position);
    // Rows outside the circle list are skipped, so the result may hold fewer circles than there
    // are chosen rows.
    for (int row : ChosenRows())
        if (row >= 0 && row < static_cast<int>(circles.size())) chosen.push_back(circles[static_cast<size_t>(row)]);
    return chosen;
}

bool CDLGDrawSeqOpenSub1::ChooseDrawIds() {
    // An empty Draw ID list stops the call after the notice, before the site or the session's draw
    // list is touched.
    if (drawList->count() == 0) {
        ShowNotice("Please choose at least one Draw ID.");
        return false;
    }
    SetSiteFromPosition();
    session_.sequenceDraw.circleDrawList = ChosenCircles();
    return true;
}

bool CDLGDrawSeqOpenSub1::PrepareCircleDrawing() {
    // Because of the && the annotation is loaded only after the IDs were stored, and it is loaded
    // for session_.site.siteChrom.
    return ChooseDrawIds() && LoadDrawingAnnotation(session_.queryAnnotation, session_.inputs.annotationPath,
                                                    session_.inputs.annotationType, session_.site.siteChrom);
}

void CDLGDrawSeqOpenSub1::OnDrawCircle() {
    const WorkspaceLock lock = HoldWorkspace(WorkspacePath());
    if (!ChooseDrawIds()) return;
    const QueryCircleDrawing drawing =
        CircleDrawingOf(session_.sequenceResults, *SelectedPosition(), session_.sequenceDraw.circleDrawList);
    const QueryCircleDrawTarget target{session_.inputs.annotationPath,
                                       session_.inputs.annotationType,
                                       session_.queryAnnotation,
                                       session_.queryPipeline,
                                       session_.formats,
                                       session_.inputs.toolPaths};
    std::optional<DrawOutcome> outcome =
        DrawQueriesOnCircles(drawing, target, [this] { return RunChooser(FormId::SequenceChooser, session_); });
    // When the fit is refused and the user agrees, the form opened is the one named by refusedBy:
    // SequenceFormat for FitFormat::SequenceFormat, and CircleFormat for anything else.
    if (outcome && outcome->status == DrawStatus::FitRefused && AskQuestion(outcome->noticeText))
        RunForm(outcome->refusedBy == FitFormat::SequenceFormat ? FormId::SequenceFormat : FormId::CircleFormat,
                session_);
}

void CDLGDrawSeqOpenSub1::OnDrawLinear() {
    if (!PrepareCircleDrawing()) return;
    const SiteKey& position = *SelectedPosition();
    // The selected position, as a SiteRange, is what the locus is looked up by in the annotation
    // just loaded.
    const SiteRange site{position.chrom, position.start, position.end};
    ShowViewerHelpThenOpenStructure(
        session_, CircleDrawingOf(session_.sequenceResults, position, session_.sequenceDraw.circleDrawList),
        FindViewerLocus(session_.queryAnnotation, session_.inputs.annotationType, site));
}

void CDLGDrawSeqOpenSub1::OnDrawSeq() {
    const WorkspaceLock lock = HoldWorkspace(WorkspacePath());
    // Unlike the other draw buttons, there is no notice for an empty Draw ID list; an empty list
    // is passed on to the drawing.
    SetSiteFromPosition();
    const SiteKey* position = SelectedPosition();
    if (!position) return;
    session_.sequenceDraw.circleDrawList = ChosenCircles();
    QueryCircleDrawing drawing =
        CircleDrawingOf(session_.sequenceResults, *position, session_.sequenceDraw.circleDrawList);
    (void)DrawChosenSequences(drawing, session_.inputs.toolPaths, {session_.formats.picture, false, {}});
}

}  // namespace tallowby
