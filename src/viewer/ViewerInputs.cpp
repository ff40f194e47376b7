/*
 * Builds the inputs of viewer windows from the session's format and colour values. Integer form
 * fields become boolean switches, and colour sets are completed inside `formats` before being
 * copied. Drawings of chosen queries are copied into a SequenceLayer. Both SequenceViewerInput
 * overloads share InputInForce and differ only in the mode and in how the layer is filled.
 */
#include "viewer/ViewerInputs.h"

namespace tallowby {

LinearSwitches AppliedLinearSwitches(const LinearFormat& format) {
    LinearSwitches switches;
    // Each form field counts as on when it is nonzero.
    switches.singleColour = format.singleColour != 0;
    switches.geneDirection = format.showGeneDirection != 0;
    switches.geneName = format.showGeneName != 0;
    switches.backgroundLines = format.showBackgroundLines != 0;
    switches.coordinateAxis = format.showCoordinateAxis != 0;
    return switches;
}

ViewerColourSets ViewerColoursInForce(DrawingFormats& formats, bool singleColour) {
    // PrepareViewerColours changes the sets inside formats first, so the copies returned match
    // what formats holds from then on.
    PrepareViewerColours(formats.geneColours, formats.seqColours, singleColour);
    return {formats.geneColours, formats.seqColours};
}

int IndexedChromosomeLength(const ChromosomeLengthIndex& lengths, const std::string& databasePath,
                            const std::string& chrom) {
    return lengths.Find(databasePath, chrom).value_or(0);
}

namespace {
std::map<std::string, int> LengthsOf(const std::map<std::string, std::string>& sequences) {
    std::map<std::string, int> lengths;
    // A query's length is the character count of its stored sequence.
    for (const auto& [id, sequence] : sequences) lengths[id] = static_cast<int>(sequence.size());
    return lengths;
}

StructureViewerInput InputInForce(ViewerMode mode, const SiteKey& site, const SiteLocus& locus,
                                  DrawingFormats& formats) {
    // The switches come first because their singleColour decides how the colours are prepared.
    const LinearSwitches format = AppliedLinearSwitches(formats.linear);
    StructureViewerInput input;
    input.mode = mode;
    input.site = SiteRangeOf(site);
    input.locus = locus;
    input.format = format;
    input.colours = ViewerColoursInForce(formats, format.singleColour);
    return input;
}
}  // namespace

SiteRange SiteRangeOf(const SiteKey& site) { return {site.chrom, site.start, site.end}; }

SequenceLayer SequenceLayerOf(const QueryCircleDrawing& drawing) {
    SequenceLayer layer;
    layer.circles = drawing.circles;
    layer.queryLengths = LengthsOf(drawing.sequences);
    // Only circles carry junction shifts; the chain layer leaves the map empty, so every query
    // reads as shift 0.
    layer.junctionShifts = drawing.shifts;
    return layer;
}

SequenceLayer SequenceLayerOf(const QueryChainDrawing& drawing, bool gradientLinearColour) {
    SequenceLayer layer;
    layer.chains = drawing.chains;
    layer.queryLengths = LengthsOf(drawing.sequences);
    layer.gradientLinearColour = gradientLinearColour;
    return layer;
}

StructureViewerInput SequenceViewerInput(const QueryCircleDrawing& drawing, const SiteLocus& locus,
                                         DrawingFormats& formats) {
    StructureViewerInput input = InputInForce(ViewerMode::Circle, drawing.site, locus, formats);
    input.sequences = SequenceLayerOf(drawing);
    return input;
}

StructureViewerInput SequenceViewerInput(const QueryChainDrawing& drawing, const SiteLocus& locus,
                                         DrawingFormats& formats) {
    StructureViewerInput input = InputInForce(ViewerMode::Linear, drawing.site, locus, formats);
    // The gradient flag comes from the sequence format and matters only to chains.
    input.sequences = SequenceLayerOf(drawing, formats.sequence.gradientLinearColour != 0);
    return input;
}

}  // namespace tallowby
