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

void ResetSequencePipeline() { SequencePipeline() = SequenceResults{}; }

namespace {
const RecordReset kReset{ResetSequencePipeline};
}  // namespace

}  // namespace tallowby
