/*
 * Creates freeglut windows for the viewer and keeps each window's state reachable from its
 * callbacks. Each open function fills a ViewerWindowState and creates a window whose window data
 * points to it. It then runs a nested event loop until that window is flagged closed or
 * LeaveAllViewers sets leaving. The close callback only sets the flag, and the state is erased
 * after one more pass of event handling. A script given to RunWhenViewerShown attaches to the next
 * window created and runs once, after that window's first display.
 */
#include "viewer/ViewerWindow.h"

#include "viewer/BmpExport.h"
#include "viewer/GlutStart.h"
#include "viewer/OtherEventsPump.h"
#include "viewer/ViewerFonts.h"
#include "viewer/ViewerKeys.h"
#include "viewer/ViewerPictures.h"
#include "viewer/ViewerScene.h"

#include <GL/freeglut.h>
#include <GL/gl.h>
#include <GL/glu.h>

#include <chrono>
#include <map>
#include <memory>
#include <thread>

namespace tallowby {

namespace {
enum class WindowKind { Structure, Position, ChromLength };

// Everything one window owns. freeglut's window data points here, so each callback finds its own
// window's scene.
struct ViewerWindowState {
    WindowKind kind = WindowKind::Structure;
    ViewerScene scene;
    // Used only by windows of kind ChromLength.
    std::function<void()> chromLengthPicture;
    bool shown = false;  // has drawn itself once
    bool closed = false;
    std::function<void(int)> script;  // runs once when shown
};

struct ViewerLoops {
    // Keyed by window id. unique_ptr keeps each state at a fixed address while the map changes,
    // which the pointer stored as window data depends on.
    std::map<int, std::unique_ptr<ViewerWindowState>> windows;
    std::function<void(int)> nextScript;
    bool leaving = false;  // the main window closed: every loop returns
    // Counts nested RunLoopUntilClosed calls; leaving is cleared only when the outermost one
    // returns.
    int depth = 0;         // loops running, nested
};

ViewerLoops& Loops() {
    static ViewerLoops loops;
    return loops;
}

// Null when GlutStartedHere() is false or no window is current; otherwise the current window's
// data pointer.
ViewerWindowState* CurrentState() {
    if (!GlutStartedHere() || glutGetWindow() == 0) return nullptr;
    return static_cast<ViewerWindowState*>(glutGetWindowData());
}

// Only flags the window; its state stays in the map until RunLoopUntilClosed erases it.
void MarkClosed() {
    if (ViewerWindowState* state = CurrentState()) state->closed = true;
}

void RenderStructure(ViewerScene& scene) {
    const ViewerView& view = scene.view;
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // Reshape sets the projection. The model transform here applies scale after translate, so a
    // point lands at scale * (x + translate), matching the scene coordinates.
    glLoadIdentity();
    glScalef(view.scaleX, view.scaleY, view.scaleZ);
    glTranslatef(view.translateX, view.translateY, view.translateZ);
    DrawStructureScene(scene);
}

void RenderPosition(const ViewerScene& scene) {
    glClearColor(1, 1, 1, 1);
    glLoadIdentity();
    DrawPosition(scene);
}

void RenderChromLength(const std::function<void()>& picture) {
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glLoadIdentity();
    if (picture) picture();
    glFlush();
}

void Render(ViewerWindowState& state) {
    switch (state.kind) {
        case WindowKind::Structure:
            RenderStructure(state.scene);
            break;
        case WindowKind::Position:
            RenderPosition(state.scene);
            break;
        case WindowKind::ChromLength:
            RenderChromLength(state.chromLengthPicture);
            break;
    }
}

void DisplayCurrentWindow() {
    ViewerWindowState* state = CurrentState();
    if (!state) return;
    Render(*state);
    glutSwapBuffers();
    // Set after the first buffer swap; RunPendingScripts waits for it.
    state->shown = true;
}

// The decided size is stored even when another size is asked for. The viewport is set only for an
// accepted size, and x spans -1..1 with y from bottom to 1. Example: 700 x 500 stores 700 x 680
// and asks for it.
void Reshape(int width, int height, double bottom) {
    const ReshapeDecision decision = DecideReshape(width, height);
    if (ViewerWindowState* state = CurrentState()) {
        state->scene.view.windowWidth = decision.storedWidth;
        state->scene.view.windowHeight = decision.storedHeight;
    }
    if (decision.useWholeWindow)
        glViewport(0, 0, width, height);
    else
        glutReshapeWindow(decision.askedWidth, decision.askedHeight);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluOrtho2D(-1, 1, bottom, 1);
    glMatrixMode(GL_MODELVIEW);
}

struct WindowSetup {
    const char* title;
    WindowKind kind;
    void (*reshape)(int, int);
    bool arrowKeys;
};

// The new window's id, or 0 after an error message when it could not be created.
int CreateViewerWindow(const WindowSetup& setup, std::unique_ptr<ViewerWindowState> state) {
    glutInitDisplayMode(GLUT_DOUBLE | GLUT_RGB);
    glutInitWindowPosition(30, 30);
    glutInitWindowSize(state->scene.view.windowWidth, state->scene.view.windowHeight);
    const int window = CreateGlutWindow(setup.title);
    if (window == 0) return 0;
    state->kind = setup.kind;
    // Moved out and cleared so only this window receives the pending script.
    state->script = std::move(Loops().nextScript);
    Loops().nextScript = nullptr;
    // The data pointer is set before the state moves into the map; the object itself does not
    // move.
    glutSetWindowData(state.get());
    // The new window's GL context is current: its fonts are made in it, for it alone.
    BuildFonts(state->scene);
    Loops().windows[window] = std::move(state);
    glClearColor(1, 1, 1, 1);
    glutReshapeFunc(setup.reshape);
    glutDisplayFunc(setup.kind == WindowKind::Position ? DisplayPosition : DisplayStructure);
    if (setup.arrowKeys) glutSpecialFunc(OnViewerSpecialKey);
    glutKeyboardFunc(OnViewerKey);
    glutCloseFunc(MarkClosed);
    return window;
}

// Runs at most one script per call. The script is cleared before it runs so it never repeats, and
// its window is made current first.
void RunPendingScripts() {
    for (auto& [window, state] : Loops().windows) {
        if (!state->shown || state->closed || !state->script) continue;
        std::function<void(int)> script = std::move(state->script);
        state->script = nullptr;
        glutSetWindow(window);
        script(window);
        return;  // the script may have changed the window list
    }
}

// An id not in the map counts as closed.
bool IsClosed(int window) {
    auto found = Loops().windows.find(window);
    return found == Loops().windows.end() || found->second->closed;
}

// Serves every viewer window and the forms until `window` is closed or the main window closes.
void RunLoopUntilClosed(int window) {
    ++Loops().depth;
    while (!IsClosed(window) && !Loops().leaving) {
        ServeGlutEvents();
        PumpOtherEvents();
        RunPendingScripts();
        std::this_thread::sleep_for(std::chrono::milliseconds(4));
    }
    // Windows asked to close are destroyed by the next pass of the event handling; only then
    // may the scene their callbacks point to go.
    ServeGlutEvents();
    Loops().windows.erase(window);
    // Clearing leaving only at depth 0 lets every nested loop see it and return.
    if (--Loops().depth == 0) Loops().leaving = false;
}

bool OpenAndRun(const WindowSetup& setup, std::unique_ptr<ViewerWindowState> state) {
    const int window = StartGlut(LeaveAllViewers) ? CreateViewerWindow(setup, std::move(state)) : 0;
    if (window == 0) {
        // A failed open drops the pending script so it cannot attach to a later window.
        Loops().nextScript = nullptr;
        return false;
    }
    RunLoopUntilClosed(window);
    return true;
}
}  // namespace

bool OpenStructureViewer(const StructureViewerInput& input) {
    auto state = std::make_unique<ViewerWindowState>();
    ViewerScene& scene = state->scene;
    scene.mode = input.mode;
    scene.site = input.site;
    scene.locus = input.locus;
    scene.format = input.format;
    scene.colours = input.colours;
    scene.expression = input.expression;
    scene.sequences = input.sequences;
    ResetView(scene);
    // Mode Site uses the tall projection, with the bottom at -2.5; other modes use the square one.
    const bool tall = input.mode == ViewerMode::Site;
    return OpenAndRun({"Linear Struct", WindowKind::Structure, tall ? ReshapeTall : ReshapeSquare, true},
                      std::move(state));
}

bool OpenPositionViewer(const PositionViewerInput& input) {
    auto state = std::make_unique<ViewerWindowState>();
    ViewerScene& scene = state->scene;
    scene.site = input.site;
    scene.chromosomeLength = input.chromosomeLength;
    scene.colours = input.colours;
    ResetView(scene);
    return OpenAndRun({"Linear pos", WindowKind::Position, ReshapeTall, false}, std::move(state));
}

bool OpenChromLengthViewer(std::function<void()> picture) {
    auto state = std::make_unique<ViewerWindowState>();
    state->chromLengthPicture = std::move(picture);
    ResetView(state->scene);
    return OpenAndRun({"Chrom Length", WindowKind::ChromLength, ReshapeTall, false}, std::move(state));
}

ViewerScene* CurrentViewerScene() {
    ViewerWindowState* state = CurrentState();
    return state ? &state->scene : nullptr;
}

void ReshapeSquare(int width, int height) { Reshape(width, height, -1); }
void ReshapeTall(int width, int height) { Reshape(width, height, -2.5); }

void DisplayStructure() { DisplayCurrentWindow(); }
void DisplayPosition() { DisplayCurrentWindow(); }

void RenderCurrentViewer() {
    if (ViewerWindowState* state = CurrentState()) Render(*state);
    // glFinish waits until the drawing has completed; no buffer swap is made.
    glFinish();
}

void OnViewerKey(unsigned char key, int, int) {
    if (IsSaveKey(key)) SaveViewerPicture();
}

bool PressViewerArrow(ArrowKey key) {
    ViewerScene* scene = CurrentViewerScene();
    if (!scene) return false;
    // A redisplay is posted even when the press changed nothing.
    const bool changed = ApplyArrowKey(scene->view, key, scene->site.end - scene->site.start);
    glutPostRedisplay();
    return changed;
}

void OnViewerSpecialKey(int key, int, int) {
    switch (key) {
        case GLUT_KEY_LEFT:
            PressViewerArrow(ArrowKey::Left);
            break;
        case GLUT_KEY_RIGHT:
            PressViewerArrow(ArrowKey::Right);
            break;
        case GLUT_KEY_UP:
            PressViewerArrow(ArrowKey::Up);
            break;
        case GLUT_KEY_DOWN:
            PressViewerArrow(ArrowKey::Down);
            break;
        default:
            glutPostRedisplay();
            break;
    }
}

void RunWhenViewerShown(std::function<void(int window)> script) { Loops().nextScript = std::move(script); }

void CloseViewerWindow(int window) {
    if (IsClosed(window)) return;
    glutDestroyWindow(window);
}

void LeaveAllViewers() {
    for (auto& [window, state] : Loops().windows)
        if (!state->closed) glutDestroyWindow(window);
    // leaving is set only while a loop runs; otherwise it would end the next loop at once.
    if (Loops().depth > 0) Loops().leaving = true;
}

int OpenViewerCount() {
    int count = 0;
    for (const auto& [window, state] : Loops().windows) count += state->closed ? 0 : 1;
    return count;
}

}  // namespace tallowby
