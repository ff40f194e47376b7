#pragma once
// The sequence pipeline after blastn: hits read and filtered, chained into circles and linear
// chains, junctions placed, variants marked, one result kept per query at each site.
//
// Use: if (FindSequenceSites(session.sequenceResults, hitsPath, inputs, session.sequenceAnnotation,
//                        session.sequenceReference, session.chromosomeLengths)) ... open the result window ...

#include "align/JunctionPlacement.h"
#include "align/SequenceResults.h"

#include <string>

namespace tallowby {

// Rebuilds every result container of `results` (its queries stay) from the BLAST output at hitsPath.
// The annotation goes to `model`, the reference to `reference` (PlaceCircleJunctions). False only
// when the output could not be read whole or a circle's chromosome could not be loaded; no hits is
// success.
[[nodiscard]] bool FindSequenceSites(SequenceResults& results, const std::string& hitsPath,
                                     const SequenceSiteInputs& inputs, AnnotationModel& model,
                                     ReferenceHandle& reference, ChromosomeLengthIndex& lengths);

}  // namespace tallowby
