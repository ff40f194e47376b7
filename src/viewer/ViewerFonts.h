#pragma once
// The viewer's bitmap text: a bold serif (the fontconfig match for "Georgia:bold", DejaVu Serif Bold
// where Georgia is missing) in six pixel sizes, characters 32 to 127, one display list per
// character. Display lists belong to a window's GL context, so each viewer window builds its own
// and keeps them in its scene; the glyphs are rasterised once per run.

#include "viewer/ViewerScene.h"

#include <string>
#include <vector>

namespace tallowby {

// The six pixel sizes that exist: 11, 12, 14, 15, 17, 18.
const std::vector<int>& ViewerFontSizes();

// The font file fontconfig chose, "" when none was found.
const std::string& ViewerFontFile();

// Builds the display lists of every size in the current GL context and records them in the scene
// of the window that context belongs to (fontListBase, fontsReady). False, after an error message
// the first time, when no font could be loaded.
bool BuildFonts(ViewerScene& scene);

// Draws text in black at scene point (x, y) in one of the six sizes, with the scene's display
// lists: the scene's own window must be current. The current colour is unchanged afterwards.
// Characters outside 32..126 show as '?'. A size that does not exist, or a point outside the
// window, draws nothing.
void DrawText(const ViewerScene& scene, int size, float x, float y, const std::string& text);

}  // namespace tallowby
