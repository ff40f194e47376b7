#include "viewer/forms/ViewerLaunch.h"

#include "app/Session.h"
#include "viewer/ViewerInputs.h"
#include "viewer/ViewerScene.h"
#include "viewer/ViewerWindow.h"
#include "viewer/forms/CDLGOpenGLMessage.h"

namespace tallowby {

void ShowViewerHelp(Session& session) {
    if (session.viewerRun.viewerHelpSuppressed) return;
    CDLGOpenGLMessage help(session);
    help.RunModally();
}

bool ShowViewerHelpThenOpenStructure(Session& session, ViewerMode mode, const SiteRange& site, const SiteLocus& locus,
                                     const ExpressionLayer& expression) {
    ShowViewerHelp(session);
    const LinearSwitches format = AppliedLinearSwitches();
    return OpenStructureViewer({mode, site, locus, format, ViewerColoursInForce(format.singleColour), expression});
}

bool ShowViewerHelpThenOpenStructure(Session& session, const QueryCircleDrawing& drawing, const SiteLocus& locus) {
    ShowViewerHelp(session);
    return OpenStructureViewer(SequenceViewerInput(drawing, locus));
}

bool ShowViewerHelpThenOpenStructure(Session& session, const QueryChainDrawing& drawing, const SiteLocus& locus) {
    ShowViewerHelp(session);
    return OpenStructureViewer(SequenceViewerInput(drawing, locus));
}

bool ShowViewerHelpThenOpenPosition(Session& session, const SiteRange& site, const std::string& databasePath) {
    ShowViewerHelp(session);
    const bool singleColour = AppliedLinearSwitches().singleColour;
    return OpenPositionViewer({site, IndexedChromosomeLength(session.chromosomeLengths, databasePath, site.chrom),
                               ViewerColoursInForce(singleColour)});
}

}  // namespace tallowby
