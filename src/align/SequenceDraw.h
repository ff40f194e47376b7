#pragma once
// A sequence search from the inputs of the Draw sequence form: the inputs checked, blastn run on
// the queries, and the sites found in its output.
//
// Use: if (DrawSequenceQueries(session.sequenceResults, session.sequenceAnnotation, session.sequenceReference,
//                          session.chromosomeLengths, request)) ... open the results ...

#include "align/SequenceBlast.h"
#include "align/SequenceResults.h"
#include "genome/AnnotationType.h"
#include "genome/ChromosomeLengthIndex.h"
#include "genome/ReferenceHandle.h"

namespace tallowby {

struct SequenceDrawRequest {
    SequenceBlastRequest blast;
    std::string annotationPath;
    AnnotationType annotationType = AnnotationType::Gff3;
    bool blastOverlapAdjust = true;
    int reach = 20000;  // how far apart a read's pieces may lie to be chained
    std::string reachHint = "--max-span raises the reach.";
};

// The database and annotation checked, "start blast..." while blastn runs, "looking for site..."
// while the sites are sought; the status emptied after, or left saying what the search could not
// treat in full (malformed read lines skipped, reads cut short or beyond the reach, sites the
// annotation lacks). The annotation and reference the sites need
// are read into model and reference. False after the message of the step that failed; results then
// hold what that step left.
[[nodiscard]] bool DrawSequenceQueries(SequenceResults& results, AnnotationModel& model, ReferenceHandle& reference,
                                       ChromosomeLengthIndex& lengths, const SequenceDrawRequest& request);

}  // namespace tallowby
