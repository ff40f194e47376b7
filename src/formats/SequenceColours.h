#pragma once
// The colours of the viewer's sequence pictures, chosen by name in the sequence format form: entry 0
// of the sequence colour set holds the circle picture's head top, head bottom, tail top and tail bottom, entry 1
// the linear picture's top and bottom (components 0..1). Each build also gives the fills of the
// form's preview box.
//
// Use: auto fills = BuildCircleSeqColours(formats.seqColours, "Red", 60, 20);

#include "formats/ColourSwatch.h"
#include "formats/ViewerColours.h"

#include <string>
#include <vector>

namespace tallowby {

// Replaces the whole set with the circle colours of a name of the circle list (unknown names give
// "green_yellow"); the preview is the head colour on the left half and the tail colour on the right.
std::vector<SwatchFill> BuildCircleSeqColours(SeqColourSet& set, const std::string& name, int width, int height);

// Replaces entry 1 with the linear colours of a name of the linear list (unknown names give "dark
// green"); the preview is the top colour, with `gradient` lightened once from a third of the width
// on and twice from two thirds on.
std::vector<SwatchFill> BuildLinearSeqColours(SeqColourSet& set, const std::string& name, bool gradient, int width,
                                              int height);

// A 0..255 component made lighter once: under 175 by 38.25, otherwise by the factor 2 - sqrt(c / 255);
// never above 255, truncated.
[[nodiscard]] int LightenComponent(int component);

}  // namespace tallowby
