#include "viewer/ViewerInputs.h"

#include "formats/LinearFormat.h"
#include "formats/ViewerColours.h"
#include "genome/ReferenceStore.h"

namespace tallowby {

LinearSwitches AppliedLinearSwitches() {
    const LinearFormat& format = LinearFormatState();
    LinearSwitches switches;
    switches.singleColour = format.singleColour != 0;
    switches.geneDirection = format.showGeneDirection != 0;
    switches.geneName = format.showGeneName != 0;
    switches.backgroundLines = format.showBackgroundLines != 0;
    switches.coordinateAxis = format.showCoordinateAxis != 0;
    return switches;
}

ViewerColourSets ViewerColoursInForce(bool singleColour) {
    PrepareViewerColours(singleColour);
    return {GeneColours(), SeqColours()};
}

int IndexedChromosomeLength(const std::string& databasePath, const std::string& chrom) {
    const auto& index = Reference().chromLengthIndex;
    auto found = index.find({databasePath, chrom});
    return found == index.end() ? 0 : found->second;
}

}  // namespace tallowby
