/*
 * Counts the drawn entries: those with a draw position of 0 or more.
 */
#include "site/CircleSet.h"

#include <algorithm>

namespace tallowby {

int CircleSet::DrawnCount() const {
    return static_cast<int>(
        std::count_if(drawOrder.begin(), drawOrder.end(), [](const auto& e) { return e.second >= 0; }));
}

}  // namespace tallowby
