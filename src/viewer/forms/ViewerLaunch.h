#pragma once
// What the forms call to open a viewer: the viewer help (unless "Not show again" was ticked), then
// the viewer window, drawn with the linear format the user applied and the colours in force. Each
// returns when its window is closed (or the main window closes), false when no window was opened
// (after a message saying why).

#include "align/SequenceDrawing.h"
#include "site/SiteLocus.h"
#include "viewer/ViewerScene.h"

#include <string>

namespace tallowby {

struct Session;

// Draw type "Linear struct" (mode Site); the sequence and expression pictures pass their modes
// (mode Express with the values to draw). The locus comes from FindViewerLocus (site/SiteLocus.h).
bool ShowViewerHelpThenOpenStructure(Session& session, ViewerMode mode, const SiteRange& site, const SiteLocus& locus,
                                     const ExpressionLayer& expression = {});

// The result window's drawings of chosen queries: mode Circle for the circle tab's circles, mode
// Linear for the linear tab's chains, at the drawing's site over the genes of `locus`. The window
// keeps copies of the hits, the query lengths, the junction shifts, the sequence colours and the
// gradient flag as they are now (viewer/ViewerInputs.h, SequenceViewerInput).
bool ShowViewerHelpThenOpenStructure(Session& session, const QueryCircleDrawing& drawing, const SiteLocus& locus);
bool ShowViewerHelpThenOpenStructure(Session& session, const QueryChainDrawing& drawing, const SiteLocus& locus);

// Draw type "Linear pos": the site on its chromosome in databasePath, whose length the session's
// length index holds once the form made sure of it (EnsureChromosomeLength).
bool ShowViewerHelpThenOpenPosition(Session& session, const SiteRange& site, const std::string& databasePath);

// The help form alone, run modally through the platform, unless the session's user ticked "Not show
// again".
void ShowViewerHelp(Session& session);

}  // namespace tallowby
