/*
 * Each entry point runs the help first, then builds the viewer input from the session's formats
 * and returns the open call's result. The help runs modally, so it has ended before the viewer's
 * own loop starts.
 */
#include "viewer/forms/ViewerLaunch.h"

#include "app/Session.h"
#include "viewer/ViewerInputs.h"
#include "viewer/ViewerScene.h"
#include "viewer/ViewerWindow.h"
#include "viewer/forms/CDLGOpenGLMessage.h"

namespace tallowby {

void ShowViewerHelp(Session& session) {
    // Checking here as well as in exec means a suppressed help never constructs the dialog.
    if (session.viewerRun.viewerHelpSuppressed) return;
    CDLGOpenGLMessage help(session);
    help.RunModally();
}

bool ShowViewerHelpThenOpenStructure(Session& session, ViewerMode mode, const SiteRange& site, const SiteLocus& locus,
                                     const ExpressionLayer& expression) {
    ShowViewerHelp(session);
    // The applied switches feed both the drawn format and, through singleColour, the colour set,
    // so the two always agree.
    const LinearSwitches format = AppliedLinearSwitches(session.formats.linear);
    // Aggregate fields in order: mode, site, locus, format, colours, expression; the sequences
    // layer stays empty.
    return OpenStructureViewer(
        {mode, site, locus, format, ViewerColoursInForce(session.formats, format.singleColour), expression});
}

bool ShowViewerHelpThenOpenStructure(Session& session, const QueryCircleDrawing& drawing, const SiteLocus& locus) {
    ShowViewerHelp(session);
    return OpenStructureViewer(SequenceViewerInput(drawing, locus, session.formats));
}

bool ShowViewerHelpThenOpenStructure(Session& session, const QueryChainDrawing& drawing, const SiteLocus& locus) {
    ShowViewerHelp(session);
    return OpenStructureViewer(SequenceViewerInput(drawing, locus, session.formats));
}

bool ShowViewerHelpThenOpenPosition(Session& session, const SiteRange& site, const std::string& databasePath) {
    ShowViewerHelp(session);
    // The position window reads singleColour straight from session.formats.linear, not from the
    // applied switches.
    const bool singleColour = session.formats.linear.singleColour != 0;
    // A length of 0 from the index makes the window draw no chromosome band.
    return OpenPositionViewer({site, IndexedChromosomeLength(session.chromosomeLengths, databasePath, site.chrom),
                               ViewerColoursInForce(session.formats, singleColour)});
}

}  // namespace tallowby
