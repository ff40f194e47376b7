#include "align/SequenceResults.h"

#include "app/Records.h"

namespace tallowby {

void SequenceResults::ClearSites() {
    hitsByQueryChrom.clear();
    circlesByChrom.clear();
    linearSites.clear();
    circleSites.clear();
    junctionShifts.clear();
}

SequenceResults& SequencePipeline() {
    static SequenceResults results;
    return results;
}

AnnotationModel& SequenceAnnotation() {
    static AnnotationModel model;
    return model;
}

void ResetSequencePipeline() {
    SequencePipeline() = SequenceResults{};
    SequenceAnnotation() = AnnotationModel{};
}

namespace {
const RecordReset kReset{ResetSequencePipeline};
}  // namespace

}  // namespace tallowby
