#pragma once
// A viewer picture without anyone at the keyboard (the CLI's "view" and "chrom-length"): opens the
// structure, position or chromosome length window on what the request gives it, presses the arrow
// keys as asked, writes the BMP and closes the window.

#include "viewer/ChromLengthChart.h"
#include "viewer/ViewerWindow.h"

#include <string>
#include <variant>

namespace tallowby {

struct ViewerCaptureRequest {
    std::variant<StructureViewerInput, PositionViewerInput, ChromLengthViewerInput> window;
    int zoomPresses = 0;  // up-arrow presses when positive, down-arrow presses when negative
    int panPresses = 0;   // right-arrow presses when positive, left-arrow presses when negative
    std::string bmpPath;
};

struct ViewerCaptureResult {
    bool written = false;  // the window opened and its BMP was written
    ViewerView view;       // zoom and pan of the picture written
};

// Every press goes through the window's arrow-key rule (viewer/ViewerKeys.h), so presses past its
// limits change nothing; the position and chromosome length windows have no arrow keys and ignore
// both counts. Not written, after a message, when the window could not be opened or the BMP not
// written.
[[nodiscard]] ViewerCaptureResult CaptureViewerPicture(const ViewerCaptureRequest& request);

}  // namespace tallowby
