/*
 * Lifts this process's soft open-files limit to the hard one and returns whichever limit then
 * holds.
 */
#include "base/OpenFilesLimit.h"

#include <sys/resource.h>

#include <limits>

namespace tallowby {

uint64_t RaiseOpenFilesLimit() {
    rlimit limit{};
    // 0 when the limit cannot even be read.
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0) return 0;
    if (limit.rlim_cur != limit.rlim_max) {
        rlimit raised{limit.rlim_max, limit.rlim_max};
        // A refused raise keeps the old soft limit, which is then returned.
        if (setrlimit(RLIMIT_NOFILE, &raised) == 0) limit = raised;
    }
    if (limit.rlim_cur == RLIM_INFINITY) return std::numeric_limits<uint64_t>::max();
    return limit.rlim_cur;
}

}  // namespace tallowby
