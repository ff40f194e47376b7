/*
 * Each RecordReset adds its function to a list built on first use, so static registrations find
 * it; ResetAllRecords calls them in registration order.
 */
#include "base/Records.h"

#include <vector>

namespace tallowby {

namespace {
std::vector<void (*)()>& Resets() {
    static std::vector<void (*)()> resets;
    return resets;
}
}  // namespace

RecordReset::RecordReset(void (*reset)()) { Resets().push_back(reset); }

void ResetAllRecords() {
    for (void (*reset)() : Resets()) reset();
}

}  // namespace tallowby
