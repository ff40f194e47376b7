/*
 * Runs the drawing actions of the seq subcommand on the search results held in the session: a
 * circle drawing, a sequence drawing or a viewer capture at one position, optionally followed by
 * the query text. RunSeqDrawings takes at most one of the three actions, chosen by the first
 * non-empty option among drawCircle, drawSeq and view, then runs the text step only when nothing
 * before it failed. Each action checks the position against its tab's list and the ids against the
 * rows at that position before it changes session.site or the formats. Every step gives 0 or 1 and
 * prints KEY<TAB>VALUE lines to stdout.
 */
#include "cli/SeqDrawings.h"

#include "align/QueryCircleDraw.h"
#include "align/QueryTexts.h"
#include "align/ResultPositions.h"
#include "align/SequenceDrawInfo.h"
#include "align/SequenceDrawing.h"
#include "align/SequenceInfoFiles.h"
#include "app/Session.h"
#include "base/ExternalRun.h"
#include "base/Messages.h"
#include "base/Text.h"
#include "base/Workspace.h"
#include "cli/IsoformChoice.h"
#include "formats/CircleFormatAdopt.h"
#include "formats/SequenceFormatAdopt.h"
#include "site/CircleInfo.h"
#include "site/SiteDraw.h"
#include "site/SiteLocus.h"
#include "viewer/ViewerCapture.h"
#include "viewer/ViewerInputs.h"

#include <algorithm>
#include <filesystem>
#include <iostream>

namespace tallowby {

namespace {

// A position of a tab's list; nothing after an error when it is not one.
std::optional<SiteKey> PositionOn(const std::string& text, const std::vector<SiteKey>& positions, const char* tab) {
    // A text that does not parse and a parsed position missing from the list both end in the same
    // error message, so the caller only has to test for an empty result.
    std::optional<SiteKey> site = ParsePositionText(text);
    if (!site || std::find(positions.begin(), positions.end(), *site) == positions.end()) {
        ShowError(Format("%s is not a position of the %s tab.", text.c_str(), tab));
        return std::nullopt;
    }
    return site;
}

std::vector<std::string> IdsOf(const std::string& ids) {
    // An empty option gives an empty id list instead of being split, and RowsForIds decides what
    // no ids means.
    return ids.empty() ? std::vector<std::string>{} : SplitText(ids, ',');
}

// The circles or chains the ids choose among those at a position, in the order named.
template <typename Found>
std::optional<std::vector<Found>> ChosenAt(const std::vector<Found>& found, const SiteKey& site,
                                           const std::string& ids) {
    // Each found item is reduced to its query id so that RowsForIds can match the names against
    // the rows, in the same order as found.
    std::vector<std::string> queries;
    for (const Found& each : found) queries.push_back(QueryOf(each));
    std::optional<std::vector<int>> rows = RowsForIds(queries, IdsOf(ids), PositionText(site));
    if (!rows) return std::nullopt;
    std::vector<Found> chosen;
    // The returned rows index found, so chosen follows the order of the rows rather than the order
    // of found; for rows {2, 0}, chosen is found[2] then found[0].
    for (int row : *rows) chosen.push_back(found[static_cast<size_t>(row)]);
    return chosen;
}

std::optional<std::vector<CircleChain>> ChosenCircles(Session& session, const SiteKey& site, const std::string& ids) {
    return ChosenAt(CirclesAt(session.sequenceResults, site), site, ids);
}

std::optional<std::vector<HitChain>> ChosenChains(Session& session, const SiteKey& site, const std::string& ids) {
    return ChosenAt(ChainsAt(session.sequenceResults, site), site, ids);
}

// Both the numbers and their texts are set, so the session's site reads as if typed in the site
// fields.
void SetCurrentSite(Session& session, const SiteKey& site) {
    CurrentSite& current = session.site;
    current.siteChrom = site.chrom;
    current.siteStart = site.start;
    current.siteEnd = site.end;
    current.siteStartText = std::to_string(site.start);
    current.siteEndText = std::to_string(site.end);
}

// The drawings read the settings files as the user left them.
void AdoptFormatFiles(DrawingFormats& formats) {
    AdoptCircleFormatFile(WorkspaceFile(kCircleFormatFile), formats.circle);
    AdoptSequenceFormatFile(WorkspaceFile(kSequenceFormatFile), formats.sequence);
}

int DrawCircles(Session& session, const SeqDrawingOptions& options) {
    // Draw Seq and Draw Circle both take their positions from the circle tab's list.
    std::optional<SiteKey> site = PositionOn(options.drawCircle, CirclePositions(session.sequenceResults), "circle");
    if (!site) return 1;
    std::optional<std::vector<CircleChain>> circles = ChosenCircles(session, *site, options.ids);
    if (!circles) return 1;
    // The session's site and formats are changed only after the position and ids pass, so a
    // rejected request leaves them as they were.
    SetCurrentSite(session, *site);
    // The settings files are read first and the command-line picture options applied after, so the
    // options override what the files hold.
    AdoptFormatFiles(session.formats);
    ApplyPictureOptions(options.picture, session.formats);
    const QueryCircleDrawing drawing = CircleDrawingOf(session.sequenceResults, *site, *circles);
    const FormState& state = session.inputs;
    SitePipelineState& pipeline = session.queryPipeline;
    const QueryCircleDrawTarget target{state.annotationPath, state.annotationType, session.queryAnnotation, pipeline,
                                       session.formats,      state.toolPaths};
    // The batch choice: the query files written as the chooser's OK writes them, then the isoforms
    // named on the command line.
    std::optional<DrawOutcome> drawn = DrawQueriesOnCircles(drawing, target, [&] {
        std::vector<std::string> chosen;
        return WriteSequenceSiteFile(drawing) && WriteSequenceQueryFile(drawing) &&
               ChosenEntries(options.isoforms, pipeline.structureByEntry, chosen) && ConfirmDrawOrder(pipeline, chosen);
    });
    if (!drawn) return 1;
    const DrawOutcome& outcome = *drawn;
    // The same range names both the site folder and the PDF path, so the two printed lines refer
    // to one site.
    const SiteRange range{site->chrom, site->start, site->end};
    // Batch runs have no format form to offer: the question is printed with the answer given.
    if (outcome.status == DrawStatus::FitRefused) (void)AskQuestion(outcome.noticeText);
    const std::string folder = SiteFolder(range);
    // The folder line is printed whenever the folder exists, even for a refused or failed drawing,
    // before the status decides the exit code.
    if (std::filesystem::is_directory(folder)) std::cout << "folder\t" << folder << '\n';
    // Any status but Drawn, including FitRefused after its question is printed, ends with 1 and no
    // picture lines.
    if (outcome.status != DrawStatus::Drawn) return 1;
    PrintPictures(CirclePdfPath(range, DrawKind::Sequence), session.formats.picture.format);
    return 0;
}

int DrawSequences(Session& session, const SeqDrawingOptions& options) {
    std::optional<SiteKey> site = PositionOn(options.drawSeq, CirclePositions(session.sequenceResults), "circle");
    if (!site) return 1;
    std::optional<std::vector<CircleChain>> circles = ChosenCircles(session, *site, options.ids);
    if (!circles) return 1;
    SetCurrentSite(session, *site);
    AdoptFormatFiles(session.formats);
    ApplyPictureOptions(options.picture, session.formats);
    // The picture settings are copied after the options are applied, so the drawing and the
    // printed PDF format both see the chosen format.
    const PictureSettings picture{session.formats.picture, false, {}};
    if (!DrawChosenSequences(CircleDrawingOf(session.sequenceResults, *site, *circles), session.inputs.toolPaths,
                             picture))
        return 1;
    PrintPictures(SequencePdfPath(*site), picture.choice.format);
    return 0;
}

int View(Session& session, const SeqDrawingOptions& options) {
    // Any view value other than "circle" takes the linear branch, with the linear tab's positions
    // and chains.
    const bool circle = options.view == "circle";
    std::optional<SiteKey> site =
        circle ? PositionOn(options.position, CirclePositions(session.sequenceResults), "circle")
               : PositionOn(options.position, LinearPositions(session.sequenceResults), "linear");
    if (!site) return 1;
    // The ids are checked before the annotation is read, as the result window checks its Draw IDs first.
    std::optional<std::vector<CircleChain>> circles;
    std::optional<std::vector<HitChain>> chains;
    if (circle)
        circles = ChosenCircles(session, *site, options.ids);
    else
        chains = ChosenChains(session, *site, options.ids);
    // Only the optional for the chosen tab is ever assigned, so this test fails exactly when that
    // tab's id check failed.
    if (!circles && !chains) return 1;
    const FormState& state = session.inputs;
    // The annotation is read for the site's chromosome only, and only after the ids pass.
    if (!LoadDrawingAnnotation(session.queryAnnotation, state.annotationPath, state.annotationType, site->chrom))
        return 1;
    const SiteLocus locus = FindViewerLocus(session.queryAnnotation, state.annotationType, SiteRangeOf(*site));
    ViewerCaptureRequest request;
    request.window =
        circle ? SequenceViewerInput(CircleDrawingOf(session.sequenceResults, *site, *circles), locus, session.formats)
               : SequenceViewerInput(ChainDrawingOf(session.sequenceResults, *site, *chains), locus, session.formats);
    // The current site is set before the capture, so a failed capture still leaves it at this
    // position.
    SetCurrentSite(session, *site);
    request.zoomPresses = options.zoom;
    request.panPresses = options.pan;
    request.bmpPath = options.bmp;
    // The bmp line is printed only when the capture reports the file as written.
    if (!CaptureViewerPicture(request).written) return 1;
    std::cout << "bmp\t" << options.bmp << '\n';
    return 0;
}

int GetText(Session& session) {
    // The texts are written in their own infoQueryOrder to a fixed file in the workspace, which is
    // opened in the default viewer and then printed.
    QueryTexts texts = BuildQueryTexts(session.sequenceResults);
    const std::string path = WorkspaceFile("output/blast_result/query_info.txt");
    if (!WriteQueryInfo(texts, texts.infoQueryOrder, path)) return 1;
    OpenWithDefaultViewer(path);
    std::cout << "text\t" << path << '\n';
    return 0;
}

}  // namespace

int RunSeqDrawings(Session& session, const SeqDrawingOptions& options) {
    int status = 0;
    // Only one drawing action runs per call; given both drawCircle and view, only the circle
    // drawing is made.
    if (!options.drawCircle.empty())
        status = DrawCircles(session, options);
    else if (!options.drawSeq.empty())
        status = DrawSequences(session, options);
    else if (!options.view.empty())
        status = View(session, options);
    // The text step also runs alone when no drawing option is given, since status stays 0; a
    // failed drawing skips it and keeps its 1.
    if (status == 0 && options.text) status = GetText(session);
    // Flushed so that every result line is out before the exit status is returned.
    std::cout.flush();
    return status;
}

}  // namespace tallowby
