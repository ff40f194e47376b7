/*
 * Holds the single ReferenceStore, built on the first call to Reference(); ResetReferenceStore
 * replaces it with an empty one.
 */
#include "genome/ReferenceStore.h"

#include "app/Records.h"

namespace tallowby {

ReferenceStore& Reference() {
    static ReferenceStore store;
    return store;
}

void ResetReferenceStore() { Reference() = ReferenceStore{}; }

namespace {
const RecordReset kReset{ResetReferenceStore};
}  // namespace

}  // namespace tallowby
