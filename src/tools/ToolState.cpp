/*
 * Keeps one function-local ToolState for the run; ResetToolState, registered through kReset, swaps
 * in a fresh one.
 */
#include "tools/ToolState.h"

#include "app/Records.h"

namespace tallowby {

namespace {
ToolState& Slot() {
    static ToolState state;
    return state;
}
const RecordReset kReset{ResetToolState};
}  // namespace

ToolState& Tools() { return Slot(); }

void ResetToolState() { Slot() = ToolState{}; }

}  // namespace tallowby
