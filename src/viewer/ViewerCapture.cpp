/*
 * Captures a viewer window as an image. CaptureViewerPicture registers a callback with
 * RunWhenViewerShown and only then opens the window for the request's input kind. In the callback,
 * structure windows get their zoom and pan arrow presses. Then the window is written to BMP and/or
 * PNG, its view is copied into the result, and the window is closed. The two
 * SequenceCaptureRequest overloads build structure-window requests from circle or chain drawings.
 */
#include "viewer/ViewerCapture.h"

#include "viewer/BmpExport.h"
#include "viewer/ViewerInputs.h"
#include "viewer/ViewerKeys.h"

#include <cstdlib>
#include <type_traits>
#include <utility>

namespace tallowby {

namespace {
// Presses one key `count` times. A press the rule refuses ends the run: every further press the
// same way would be refused too.
void Press(ArrowKey key, long long count) {
    for (long long i = 0; i < count; ++i)
        if (!PressViewerArrow(key)) return;
}

void PressArrows(long long zoomPresses, long long panPresses) {
    // The sign picks the key and the absolute value the count: -3 zoom presses means three Down
    // presses, and 0 presses nothing. Zoom is pressed before pan.
    Press(zoomPresses > 0 ? ArrowKey::Up : ArrowKey::Down, std::llabs(zoomPresses));
    Press(panPresses > 0 ? ArrowKey::Right : ArrowKey::Left, std::llabs(panPresses));
}

ViewerCaptureRequest StructureRequest(StructureViewerInput input, const std::string& bmpPath, int zoomPresses,
                                      int panPresses) {
    ViewerCaptureRequest request;
    request.window = std::move(input);
    request.zoomPresses = zoomPresses;
    request.panPresses = panPresses;
    request.bmpPath = bmpPath;
    return request;
}
}  // namespace

ViewerCaptureResult CaptureViewerPicture(const ViewerCaptureRequest& request) {
    // get_if yields null for position viewers and length charts, so only structure windows receive
    // arrow presses.
    const auto* structure = std::get_if<StructureViewerInput>(&request.window);
    ViewerCaptureResult result;
    RunWhenViewerShown([&](int window) {
        if (structure) PressArrows(request.zoomPresses, request.panPresses);
        // An empty path counts as written. With &&, the PNG is not attempted if writing the BMP
        // failed.
        result.written = (request.bmpPath.empty() || WriteWindowBmp(request.bmpPath)) &&
                         (request.pngPath.empty() || WriteWindowPng(request.pngPath));
        // The view is copied only when a current scene exists; otherwise result.view keeps its
        // default.
        if (const ViewerScene* scene = CurrentViewerScene()) result.view = scene->view;
        CloseViewerWindow(window);
    });
    // Each input kind is sent to its own opener, and the result is whether that window opened.
    const bool opened = std::visit(
        [](const auto& input) {
            using Input = std::decay_t<decltype(input)>;
            if constexpr (std::is_same_v<Input, StructureViewerInput>)
                return OpenStructureViewer(input);
            else if constexpr (std::is_same_v<Input, PositionViewerInput>)
                return OpenPositionViewer(input);
            else
                return OpenChromLengthChart(input);
        },
        request.window);
    // A window that failed to open makes the result unwritten, even when both paths were empty.
    result.written = result.written && opened;
    return result;
}

ViewerCaptureRequest SequenceCaptureRequest(const QueryCircleDrawing& drawing, const SiteLocus& locus,
                                            DrawingFormats& formats, const std::string& bmpPath, int zoomPresses,
                                            int panPresses) {
    // Only the BMP path is filled in, so these requests never write a PNG.
    return StructureRequest(SequenceViewerInput(drawing, locus, formats), bmpPath, zoomPresses, panPresses);
}

ViewerCaptureRequest SequenceCaptureRequest(const QueryChainDrawing& drawing, const SiteLocus& locus,
                                            DrawingFormats& formats, const std::string& bmpPath, int zoomPresses,
                                            int panPresses) {
    return StructureRequest(SequenceViewerInput(drawing, locus, formats), bmpPath, zoomPresses, panPresses);
}

}  // namespace tallowby
