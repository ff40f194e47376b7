/*
 * Switching the database format resets the label and forgets the chosen database path.
 */
#include "app/SharedState.h"

namespace tallowby {

void ChooseDatabaseFormat(FormState& state, DatabaseFormat format) {
    state.databaseFormat = format;
    state.databaseLabel = format == DatabaseFormat::SingleFasta ? "Database(.fa)" : "Database list";
    state.databasePath.clear();
}

}  // namespace tallowby
