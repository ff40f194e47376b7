#pragma once
// Wall-clock timing for the benchmarks.

#include <algorithm>
#include <chrono>
#include <functional>
#include <vector>

namespace tallowby::bench {

inline double Seconds(const std::function<void()>& action) {
    auto start = std::chrono::steady_clock::now();
    action();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Median of five timed runs after one untimed one (caches warm).
inline double Median(const std::function<void()>& action) {
    action();
    std::vector<double> times;
    for (int i = 0; i < 5; ++i) times.push_back(Seconds(action));
    std::sort(times.begin(), times.end());
    return times[2];
}

}  // namespace tallowby::bench
