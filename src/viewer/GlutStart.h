#pragma once
// Starting freeglut and creating its windows without letting it end the program: freeglut treats
// a failed call (no display connection, no suitable visual) as fatal, so every call that can fail
// is guarded, and a failure becomes an error message and a false or 0 result.

#include <functional>

namespace tallowby {

// Whether viewer windows can be opened here: an X display with GLX is reachable.
[[nodiscard]] bool ViewerDisplayAvailable();

// Connects freeglut to the display once per process. leaveAll is what the main window calls
// when it closes (app/ViewerLoops.h). False, after an error message, when no connection was made.
[[nodiscard]] bool StartGlut(const std::function<void()>& leaveAll);

// Whether this process has started freeglut.
[[nodiscard]] bool GlutStartedHere();

// A new window with that title, made current; 0 after an error message when none could be made.
[[nodiscard]] int CreateGlutWindow(const char* title);

// One pass of freeglut's event handling (glutMainLoopEvent): the windows' callbacks run in it.
void ServeGlutEvents();

}  // namespace tallowby
