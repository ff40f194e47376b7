#include "cli/SeqDrawings.h"

#include "align/QueryCircleDraw.h"
#include "align/QueryTexts.h"
#include "align/ResultPositions.h"
#include "align/SequenceDrawInfo.h"
#include "align/SequenceDrawing.h"
#include "align/SequenceInfoFiles.h"
#include "app/ExternalRun.h"
#include "app/Messages.h"
#include "app/SharedState.h"
#include "app/Text.h"
#include "app/Workspace.h"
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
    std::optional<SiteKey> site = ParsePositionText(text);
    if (!site || std::find(positions.begin(), positions.end(), *site) == positions.end()) {
        ShowError(Format("%s is not a position of the %s tab.", text.c_str(), tab));
        return std::nullopt;
    }
    return site;
}

std::vector<std::string> IdsOf(const std::string& ids) {
    return ids.empty() ? std::vector<std::string>{} : SplitText(ids, ',');
}

// The circles or chains the ids choose among those at a position, in the order named.
template <typename Found>
std::optional<std::vector<Found>> ChosenAt(const std::vector<Found>& found, const SiteKey& site,
                                           const std::string& ids) {
    std::vector<std::string> queries;
    for (const Found& each : found) queries.push_back(QueryOf(each));
    std::optional<std::vector<int>> rows = RowsForIds(queries, IdsOf(ids), PositionText(site));
    if (!rows) return std::nullopt;
    std::vector<Found> chosen;
    for (int row : *rows) chosen.push_back(found[static_cast<size_t>(row)]);
    return chosen;
}

std::optional<std::vector<CircleChain>> ChosenCircles(const SiteKey& site, const std::string& ids) {
    return ChosenAt(CirclesAt(SequencePipeline(), site), site, ids);
}

std::optional<std::vector<HitChain>> ChosenChains(const SiteKey& site, const std::string& ids) {
    return ChosenAt(ChainsAt(SequencePipeline(), site), site, ids);
}

void SetCurrentSite(const SiteKey& site) {
    CurrentSite& current = Site();
    current.siteChrom = site.chrom;
    current.siteStart = site.start;
    current.siteEnd = site.end;
    current.siteStartText = std::to_string(site.start);
    current.siteEndText = std::to_string(site.end);
}

// The drawings read the settings files as the user left them.
void AdoptFormatFiles() {
    AdoptCircleFormatFile(WorkspaceFile(kCircleFormatFile));
    AdoptSequenceFormatFile(WorkspaceFile(kSequenceFormatFile));
}

int DrawCircles(const SeqDrawingOptions& options) {
    std::optional<SiteKey> site = PositionOn(options.drawCircle, CirclePositions(SequencePipeline()), "circle");
    if (!site) return 1;
    std::optional<std::vector<CircleChain>> circles = ChosenCircles(*site, options.ids);
    if (!circles) return 1;
    SetCurrentSite(*site);
    SequenceDrawState().circleDrawList = *circles;
    FormState& state = Shared();
    if (!LoadDrawingAnnotation(Annotation(), state.annotationPath, state.annotationType, site->chrom)) return 1;
    SitePipelineState& pipeline = SitePipeline();
    ComputeSiteCircles(pipeline, Site(), Annotation(), state.annotationType);
    const QueryCircleDrawing drawing = CircleDrawingOf(SequencePipeline(), *site, *circles);
    if (!WriteSequenceSiteFile(drawing) || !WriteSequenceQueryFile(drawing)) return 1;
    std::vector<std::string> chosen;
    if (!ChosenEntries(options.isoforms, pipeline.structureByEntry, chosen) || !ConfirmDrawOrder(pipeline, chosen))
        return 1;
    AdoptFormatFiles();
    const SiteRange range{site->chrom, site->start, site->end};
    DrawOutcome outcome =
        DrawQueryCircles(pipeline, range, static_cast<int>(circles->size()),
                         QueryDrawSettings(CircleFormatState(), SequenceFormatState(), state.toolPaths));
    // Batch runs have no format form to offer: the question is printed with the answer given.
    if (outcome.status == DrawStatus::FitRefused) (void)AskQuestion(outcome.noticeText);
    const std::string folder = SiteFolder(range);
    if (std::filesystem::is_directory(folder)) std::cout << "folder\t" << folder << '\n';
    if (outcome.status != DrawStatus::Drawn) return 1;
    std::cout << "pdf\t" << CirclePdfPath(range, DrawKind::Sequence) << '\n';
    return 0;
}

int DrawSequences(const SeqDrawingOptions& options) {
    std::optional<SiteKey> site = PositionOn(options.drawSeq, CirclePositions(SequencePipeline()), "circle");
    if (!site) return 1;
    std::optional<std::vector<CircleChain>> circles = ChosenCircles(*site, options.ids);
    if (!circles) return 1;
    SetCurrentSite(*site);
    SequenceDrawState().circleDrawList = *circles;
    AdoptFormatFiles();
    if (!DrawChosenSequences(CircleDrawingOf(SequencePipeline(), *site, *circles), Shared().toolPaths)) return 1;
    std::cout << "pdf\t" << SequencePdfPath(*site) << '\n';
    return 0;
}

int View(const SeqDrawingOptions& options) {
    const bool circle = options.view == "circle";
    std::optional<SiteKey> site = circle ? PositionOn(options.position, CirclePositions(SequencePipeline()), "circle")
                                         : PositionOn(options.position, LinearPositions(SequencePipeline()), "linear");
    if (!site) return 1;
    ViewerCaptureRequest request;
    const SiteRange range{site->chrom, site->start, site->end};
    FormState& state = Shared();
    if (circle) {
        std::optional<std::vector<CircleChain>> circles = ChosenCircles(*site, options.ids);
        if (!circles) return 1;
        SequenceDrawState().circleDrawList = *circles;
        if (!LoadDrawingAnnotation(Annotation(), state.annotationPath, state.annotationType, site->chrom)) return 1;
        request.window = SequenceViewerInput(CircleDrawingOf(SequencePipeline(), *site, *circles),
                                             FindViewerLocus(Annotation(), state.annotationType, range));
    } else {
        std::optional<std::vector<HitChain>> chains = ChosenChains(*site, options.ids);
        if (!chains) return 1;
        SequenceDrawState().linearDrawList = *chains;
        if (!LoadDrawingAnnotation(Annotation(), state.annotationPath, state.annotationType, site->chrom)) return 1;
        request.window = SequenceViewerInput(ChainDrawingOf(SequencePipeline(), *site, *chains),
                                             FindViewerLocus(Annotation(), state.annotationType, range));
    }
    SetCurrentSite(*site);
    request.zoomPresses = options.zoom;
    request.panPresses = options.pan;
    request.bmpPath = options.bmp;
    if (!CaptureViewerPicture(request).written) return 1;
    std::cout << "bmp\t" << options.bmp << '\n';
    return 0;
}

int GetText() {
    QueryTexts texts = BuildQueryTexts(SequencePipeline());
    const std::string path = WorkspaceFile("output/blast_result/query_info.txt");
    if (!WriteQueryInfo(texts, texts.infoQueryOrder, path)) return 1;
    OpenWithDefaultViewer(path);
    std::cout << "text\t" << path << '\n';
    return 0;
}

}  // namespace

int RunSeqDrawings(const SeqDrawingOptions& options) {
    int status = 0;
    if (!options.drawCircle.empty())
        status = DrawCircles(options);
    else if (!options.drawSeq.empty())
        status = DrawSequences(options);
    else if (!options.view.empty())
        status = View(options);
    if (status == 0 && options.text) status = GetText();
    std::cout.flush();
    return status;
}

}  // namespace tallowby
