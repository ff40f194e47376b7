#pragma once
// The entries of the Blast form's three lists and the one each starts at. The CLI accepts the same
// values, so a batch search can ask for nothing the form could not.

#include <span>

namespace tallowby {

struct BlastChoiceList {
    std::span<const char* const> entries;
    const char* start;
};

inline constexpr const char* kExpectEntries[] = {"1e-200", "1e-100", "1e-50", "1e-20", "1e-10", "1e-5",
                                                 "1e-1",   "1",      "10",    "100",   "1000"};
inline constexpr const char* kMaxNumberEntries[] = {"1", "5", "10", "20", "50"};
inline constexpr const char* kPenaltyEntries[] = {"-2", "-3", "-4", "-5"};

inline constexpr BlastChoiceList kExpectThresholds{kExpectEntries, "1e-5"};
inline constexpr BlastChoiceList kMaxNumbersReported{kMaxNumberEntries, "10"};
inline constexpr BlastChoiceList kPenalties{kPenaltyEntries, "-3"};

}  // namespace tallowby
