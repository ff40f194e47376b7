#pragma once
// What a viewer window is opened with, taken from the session's values: the switches the linear
// format form applied, the colours the format forms left, the chromosome lengths the session's
// length index holds. The callers of the open functions (the forms' launch, the CLI) use these; the
// windows and pictures only keep the copies they were opened with.

#include "align/SequenceDrawing.h"
#include "formats/DrawingFormats.h"
#include "genome/ChromosomeLengthIndex.h"
#include "site/SiteLocus.h"
#include "viewer/ViewerScene.h"
#include "viewer/ViewerWindow.h"

#include <string>

namespace tallowby {

// The applied switches of the linear format form.
[[nodiscard]] LinearSwitches AppliedLinearSwitches(const LinearFormat& format);

// The gene and sequence colours as the format forms left them, each set that is still empty
// filled with its defaults (kept in `formats` from then on); with singleColour the sequence colours
// lose their gradients.
[[nodiscard]] ViewerColourSets ViewerColoursInForce(DrawingFormats& formats, bool singleColour);

// The length of chrom in databasePath as the length index holds it, 0 when it does not. Only
// read: an invented 0 entry would later pass for a measured chromosome.
[[nodiscard]] int IndexedChromosomeLength(const ChromosomeLengthIndex& lengths, const std::string& databasePath,
                                          const std::string& chrom);

// A drawing's site as the viewer takes it: the SiteKey's chromosome, start and end as they stand.
[[nodiscard]] SiteRange SiteRangeOf(const SiteKey& site);

// What a window keeps of a drawing of chosen queries: the circles or chains, each query's length and,
// for circles, each query's junction shift at the site.
[[nodiscard]] SequenceLayer SequenceLayerOf(const QueryCircleDrawing& drawing);
[[nodiscard]] SequenceLayer SequenceLayerOf(const QueryChainDrawing& drawing, bool gradientLinearColour);

// A structure window on the drawing's site: mode Circle for circles, mode Linear for chains, over the
// genes of `locus` (FindViewerLocus of site/SiteLocus.h), with the linear format's applied switches, the
// colours in force and the sequence format's applied gradient flag, all copied now.
[[nodiscard]] StructureViewerInput SequenceViewerInput(const QueryCircleDrawing& drawing, const SiteLocus& locus,
                                                       DrawingFormats& formats);
[[nodiscard]] StructureViewerInput SequenceViewerInput(const QueryChainDrawing& drawing, const SiteLocus& locus,
                                                       DrawingFormats& formats);

}  // namespace tallowby
