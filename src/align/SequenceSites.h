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
// when the output or the annotation could not be read, or a circle's chromosome is not in the
// reference; no hits is success. Sites on chromosomes the annotation lacks are placed on splice
// motifs alone. What could not be treated in full is said once, on the status line or, when notes
// is given, there: reads cut short, reads whose pieces lie beyond the reach, sites the annotation
// lacks.
[[nodiscard]] bool FindSequenceSites(SequenceResults& results, const std::string& hitsPath,
                                     const SequenceSiteInputs& inputs, AnnotationModel& model,
                                     ReferenceHandle& reference, ChromosomeLengthIndex& lengths,
                                     std::string* notes = nullptr);

}  // namespace tallowby
