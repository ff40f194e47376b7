#include "viewer/ViewerLaunch.h"

#include "viewer/ViewerInputs.h"
#include "viewer/ViewerScene.h"
#include "viewer/ViewerWindow.h"
#include "viewer/forms/CDLGOpenGLMessage.h"

namespace tallowby {

void ShowViewerHelp() {
    if (ViewerRun().viewerHelpSuppressed) return;
    CDLGOpenGLMessage help;
    help.RunModally();
}

bool ShowViewerHelpThenOpenStructure(ViewerMode mode, const SiteRange& site, const SiteLocus& locus,
                                     const ExpressionLayer& expression) {
    ShowViewerHelp();
    const LinearSwitches format = AppliedLinearSwitches();
    return OpenStructureViewer({mode, site, locus, format, ViewerColoursInForce(format.singleColour), expression});
}

bool ShowViewerHelpThenOpenStructure(const QueryCircleDrawing& drawing, const SiteLocus& locus) {
    ShowViewerHelp();
    return OpenStructureViewer(SequenceViewerInput(drawing, locus));
}

bool ShowViewerHelpThenOpenStructure(const QueryChainDrawing& drawing, const SiteLocus& locus) {
    ShowViewerHelp();
    return OpenStructureViewer(SequenceViewerInput(drawing, locus));
}

bool ShowViewerHelpThenOpenPosition(const SiteRange& site, const std::string& databasePath) {
    ShowViewerHelp();
    const bool singleColour = AppliedLinearSwitches().singleColour;
    return OpenPositionViewer(
        {site, IndexedChromosomeLength(databasePath, site.chrom), ViewerColoursInForce(singleColour)});
}

}  // namespace tallowby
