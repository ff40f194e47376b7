/*
 * Keeps expression values as non-overlapping runs keyed by their first position; assigning a span
 * cuts away the parts of older runs it covers, and a lookup finds the one run that could hold a
 * position.
 */
#include "genome/ChromosomeValues.h"

#include <iterator>

namespace tallowby {

void AssignExpression(ExpressionValues& values, int first, int last, double value) {
    // run is the first run starting at or after first, so only the run before it can reach into
    // first..last from the left.
    auto run = values.lower_bound(first);
    if (run != values.begin()) {
        auto before = std::prev(run);
        if (before->second.last >= first) {
            const ExpressionRun whole = before->second;
            before->second.last = first - 1;
            // Example: a run 1..10 given 4..6 is cut to 1..3, and its tail 7..10 is kept under key
            // 7.
            if (whole.last > last) values[last + 1] = {whole.last, whole.value};
        }
    }
    while (run != values.end() && run->first <= last) {
        // A run that starts inside the span but ends past it keeps its tail from last + 1.
        if (run->second.last > last) values[last + 1] = {run->second.last, run->second.value};
        run = values.erase(run);
    }
    values[first] = {last, value};
}

double ExpressionAt(const ExpressionValues& values, int position) {
    // The run just before the first run starting after position is the only one that can hold it.
    auto run = values.upper_bound(position);
    if (run == values.begin()) return 0;
    --run;
    return run->second.last >= position ? run->second.value : 0;
}

}  // namespace tallowby
