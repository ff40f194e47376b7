#include "viewer/GlutStart.h"

#include "base/Messages.h"
#include "base/ViewerLoops.h"

#include <GL/freeglut.h>
#include <GL/glx.h>
#include <X11/Xlib.h>

#include <chrono>
#include <csetjmp>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#define TALLOWBY_LEAK_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TALLOWBY_LEAK_CHECKED 1
#endif
#endif
#ifdef TALLOWBY_LEAK_CHECKED
#include <sanitizer/lsan_interface.h>
#endif

namespace tallowby {

namespace {
// freeglut's display connection belongs to the process that opened it. A process forked from this
// one (a test's death-test child) inherits the memory saying it was opened, but must not write
// into the parent's connection: it opens its own, or finds out that it cannot.
pid_t gGlutStartedIn = 0;

// freeglut ends the program after telling its error handler. The handler jumps back to the
// guarded call instead, so the viewer can say what failed and the program goes on. Only
// freeglut's C frames lie between the guard and the handler.
std::jmp_buf* gGlutRecovery = nullptr;
char gGlutError[512] = "";

void OnGlutError(const char* format, va_list arguments) {
    std::vsnprintf(gGlutError, sizeof gGlutError, format, arguments);
    if (gGlutRecovery) std::longjmp(*gGlutRecovery, 1);
}

// In a build with the leak checker: what freeglut and the GL driver allocate while freeglut starts,
// opens a window and serves its events stays theirs for the rest of the process, and the driver
// that holds pointers to it is unloaded before the check at exit, which then calls it lost (and
// cannot name the unloaded driver in a suppression). Those calls are left out of the check.
void PauseLeakChecks() {
#ifdef TALLOWBY_LEAK_CHECKED
    __lsan_disable();
#endif
}
void ResumeLeakChecks() {
#ifdef TALLOWBY_LEAK_CHECKED
    __lsan_enable();
#endif
}

bool GuardedGlutCall(void (*call)()) {
    PauseLeakChecks();
    std::jmp_buf recovery;
    gGlutRecovery = &recovery;
    if (setjmp(recovery) != 0) {
        gGlutRecovery = nullptr;
        ResumeLeakChecks();
        return false;
    }
    call();
    gGlutRecovery = nullptr;
    ResumeLeakChecks();
    return true;
}

void InitGlut() {
    static int argc = 1;
    static char name[] = "tallowby";
    static char* argv[] = {name, nullptr};
    glutInit(&argc, argv);
}

const char* gNewWindowTitle = "";
int gNewWindow = 0;
void CreateTitledWindow() { gNewWindow = glutCreateWindow(gNewWindowTitle); }

// Under load an X server may refuse a connection for a moment; a few tries ride that out.
constexpr int kConnectTries = 20;
void WaitBeforeRetry() { std::this_thread::sleep_for(std::chrono::milliseconds(50)); }
}  // namespace

bool ViewerDisplayAvailable() {
    Display* display = XOpenDisplay(nullptr);
    for (int attempt = 1; !display && attempt < kConnectTries && std::getenv("DISPLAY"); ++attempt) {
        WaitBeforeRetry();
        display = XOpenDisplay(nullptr);
    }
    if (!display) return false;
    int errorBase = 0, eventBase = 0;
    const bool glx = glXQueryExtension(display, &errorBase, &eventBase);
    XCloseDisplay(display);
    return glx;
}

bool GlutStartedHere() { return gGlutStartedIn != 0 && gGlutStartedIn == getpid(); }

bool StartGlut(const std::function<void()>& leaveAll) {
    if (GlutStartedHere()) return true;
    if (!ViewerDisplayAvailable()) {
        ShowError("The viewer windows need an X display with OpenGL, and none could be opened.");
        return false;
    }
    glutInitErrorFunc(OnGlutError);
    bool started = false;
    for (int attempt = 0; attempt < kConnectTries && !started; ++attempt) {
        started = GuardedGlutCall(InitGlut);
        if (!started) WaitBeforeRetry();
    }
    if (!started) {
        ShowError(std::string("The viewer windows could not be opened: ") + gGlutError + ".");
        return false;
    }
    gGlutStartedIn = getpid();
    // A closed viewer returns to the form that opened it; it must not end the program.
    glutSetOption(GLUT_ACTION_ON_WINDOW_CLOSE, GLUT_ACTION_CONTINUE_EXECUTION);
    SetViewerLoopLeaver(leaveAll);
    return true;
}

void ServeGlutEvents() {
    PauseLeakChecks();
    glutMainLoopEvent();
    ResumeLeakChecks();
}

int CreateGlutWindow(const char* title) {
    gNewWindowTitle = title;
    if (GuardedGlutCall(CreateTitledWindow)) return gNewWindow;
    ShowError(std::string("The viewer window could not be opened: ") + gGlutError + ".");
    return 0;
}

}  // namespace tallowby
