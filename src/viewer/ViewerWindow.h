#pragma once
// The viewer windows: "Linear Struct" (gene structures around a site), "Linear pos" (a site on its
// chromosome) and "Chrom Length". Each open call creates its window and runs a loop that serves
// every viewer window and the forms' events until that window is closed; then it returns. Opening
// a viewer from a form while another is open nests a further loop. Closing a viewer never ends the
// program; closing the main window (LeaveViewerLoops of app/ViewerLoops.h) closes every viewer and
// returns every open call.
//
// Each window draws from its own scene (viewer/ViewerScene.h), made from the input of its open
// call. Needs an X display with GLX (ViewerDisplayAvailable of viewer/GlutStart.h); without one an
// open call shows an error and returns false.

#include "viewer/ViewerKeys.h"
#include "viewer/ViewerScene.h"

#include <functional>
#include <string>

namespace tallowby {

// What a structure window draws; site/SiteLocus.h finds the locus (FindViewerLocus).
struct StructureViewerInput {
    ViewerMode mode = ViewerMode::Site;
    SiteRange site;
    SiteLocus locus;
    LinearSwitches format;
    ViewerColourSets colours;
    ExpressionLayer expression = {};  // drawn in mode Express
    SequenceLayer sequences = {};     // drawn in modes Circle and Linear
};

// What a position window draws: the site on a chromosome of chromosomeLength bases (0: unknown,
// no band is drawn).
struct PositionViewerInput {
    SiteRange site;
    int chromosomeLength = 0;
    ViewerColourSets colours;
};

// "Linear Struct": the view reset, tall in mode Site and square otherwise. False when no window
// was opened.
bool OpenStructureViewer(const StructureViewerInput& input);

// "Linear pos". False when no window was opened.
bool OpenPositionViewer(const PositionViewerInput& input);

// "Chrom Length": shows `picture`, drawn into the window each time it redraws (a white window
// without one). False when no window was opened.
bool OpenChromLengthViewer(std::function<void()> picture);

// The scene of the current freeglut window, nullptr when that is no viewer window (or none is).
[[nodiscard]] ViewerScene* CurrentViewerScene();

// Window callbacks, also called by tests; each works on the current window's scene.
void ReshapeSquare(int width, int height);  // projection x -1..1, y -1..1
void ReshapeTall(int width, int height);    // projection x -1..1, y -2.5..1
void DisplayStructure();
void DisplayPosition();
void OnViewerKey(unsigned char key, int x, int y);
void OnViewerSpecialKey(int key, int x, int y);

// One arrow key press in the current structure window (the rules of viewer/ViewerKeys.h), then a
// redraw. Returns whether the view changed.
bool PressViewerArrow(ArrowKey key);

// Draws the current window's picture into its back buffer without showing it.
void RenderCurrentViewer();

// For batch pictures and tests: runs `script` once, inside the loop, when the next window opened
// has drawn itself for the first time, with that window current.
void RunWhenViewerShown(std::function<void(int window)> script);
// Closes one viewer window (its open call then returns).
void CloseViewerWindow(int window);
// Closes every viewer window and makes every running open call return.
void LeaveAllViewers();
// Viewer windows open now.
[[nodiscard]] int OpenViewerCount();

}  // namespace tallowby
