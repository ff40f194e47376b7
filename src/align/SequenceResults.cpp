#include "align/SequenceResults.h"

namespace tallowby {

void SequenceResults::ClearSites() {
    hitsByQueryChrom.clear();
    circlesByChrom.clear();
    linearSites.clear();
    circleSites.clear();
    junctionShifts.clear();
}

}  // namespace tallowby
