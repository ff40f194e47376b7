#include "app/SharedState.h"

#include "app/Records.h"

namespace tallowby {

FormState& Shared() {
    static FormState state;
    return state;
}

CurrentSite& Site() {
    static CurrentSite site;
    return site;
}

void ResetSharedState() {
    Shared() = FormState{};
    Site() = CurrentSite{};
}

namespace {
const RecordReset kReset{ResetSharedState};
}  // namespace

}  // namespace tallowby
