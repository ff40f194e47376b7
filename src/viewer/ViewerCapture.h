#pragma once
// A viewer picture without anyone at the keyboard (the CLI's "view", "express" and "chrom-length"):
// opens the structure, position or chromosome length window on what the request gives it, presses
// the arrow keys as asked, writes the BMP and/or the PNG of the same picture, and closes the window.
//
// Use, for a drawing of chosen queries (a QueryCircleDrawing gives mode Circle, a QueryChainDrawing
// mode Linear):
//   ViewerCaptureResult written = CaptureViewerPicture(SequenceCaptureRequest(drawing, locus, formats, "out.bmp"));

#include "align/SequenceDrawing.h"
#include "formats/DrawingFormats.h"
#include "viewer/ChromLengthChart.h"
#include "viewer/ViewerWindow.h"

#include <string>
#include <variant>

namespace tallowby {

struct ViewerCaptureRequest {
    std::variant<StructureViewerInput, PositionViewerInput, ChromLengthViewerInput> window;
    int zoomPresses = 0;  // up-arrow presses when positive, down-arrow presses when negative
    int panPresses = 0;   // right-arrow presses when positive, left-arrow presses when negative
    std::string bmpPath;  // written when not empty
    std::string pngPath;  // written when not empty
};

struct ViewerCaptureResult {
    bool written = false;  // the window opened and every picture asked for was written
    ViewerView view;       // zoom and pan of the picture written
};

// Every press goes through the window's arrow-key rule (viewer/ViewerKeys.h), so presses past its
// limits change nothing; the position and chromosome length windows have no arrow keys and ignore
// both counts. Not written, after a message, when the window could not be opened or a picture not
// written.
[[nodiscard]] ViewerCaptureResult CaptureViewerPicture(const ViewerCaptureRequest& request);

// A request for the structure window of a drawing of chosen queries, with the format, colours and
// gradient flag in force (SequenceViewerInput of viewer/ViewerInputs.h).
[[nodiscard]] ViewerCaptureRequest SequenceCaptureRequest(const QueryCircleDrawing& drawing, const SiteLocus& locus,
                                                          DrawingFormats& formats, const std::string& bmpPath,
                                                          int zoomPresses = 0, int panPresses = 0);
[[nodiscard]] ViewerCaptureRequest SequenceCaptureRequest(const QueryChainDrawing& drawing, const SiteLocus& locus,
                                                          DrawingFormats& formats, const std::string& bmpPath,
                                                          int zoomPresses = 0, int panPresses = 0);

}  // namespace tallowby
