// Whether the chosen circles and sequences fit the radius: the single-precision products at the
// limits, both refusal texts and the "sequence" branch.

#include "site/CircleFormatFit.h"

#include <gtest/gtest.h>

namespace tallowby::test {
namespace {

// Builds the whole expected circle refusal: the count phrase, the printed percent, the fixed 90%
// limit and the closing question.
std::string CircleRefusal(const char* prefix, const char* percent) {
    return std::string(prefix) + ", the sum of width and interval of circle-gene-format-setting is " + percent +
           "%((width + interval) / 50 * num), taking more than 90% space. The width or interval should be smaller. "
           "Please reset circle format (menu->Draw->format->circle gene)\n\nDo you want to reset now?";
}

// The sequence refusal also prints its limit, which the text ties to 1.05 minus the gene radius.
std::string SequenceRefusal(const char* prefix, const char* percent, const char* limit) {
    return std::string(prefix) + ", the sum of width and interval of sequence-format-setting is " + percent +
           "%((width + interval) / 50 * num), taking more than " + limit +
           "% space(1.05 - gene radius). The width, interval or gene radius should be smaller. Please reset "
           "sequence format (menu->Draw->format->sequence)\n\nDo you want to reset now?";
}

// An empty notice means the case must fit. refusedBy is compared only when a refusal comes back.
struct FitCase {
    DrawKind kind;
    FormatFitInput input;
    std::string notice;  // "" when it fits
    FitFormat refusedBy = FitFormat::CircleFormat;
};

class FitCases : public ::testing::TestWithParam<FitCase> {};

TEST_P(FitCases, RefusesWithTheQuestionAndTheFormatToReset) {
    const FitCase& c = GetParam();
    std::optional<FitRefusal> refusal = CheckCircleFormatFit(c.kind, c.input);
    // A refusal must come back exactly when a notice is expected.
    ASSERT_EQ(refusal.has_value(), !c.notice.empty());
    if (!refusal) return;
    EXPECT_EQ(refusal->text, c.notice);
    EXPECT_EQ(refusal->format, c.refusedBy);
}

// In these cases the circle percent is the first value times the third: 5 × 0.2 gives 100.0% and 1
// × 0.92 gives 92.0%, both over 90%, while 2 × 0.45 exactly meets it and fits. The sequence
// percent is the second times the fourth, against 1.05 − 0.8 = 25.0%: 4 × 0.08 gives 32.0% and is
// refused, and 3 × 0.08 gives 24% and fits. Site ignores sequences, so 40 of them fit, and Custom
// never refuses.
INSTANTIATE_TEST_SUITE_P(
    Formats, FitCases,
    ::testing::Values(
        FitCase{DrawKind::Site, {4, 0, 0.2f, 0, 0}, ""},
        FitCase{DrawKind::Site, {5, 0, 0.2f, 0, 0}, CircleRefusal("There are 5 iosforms", "100.0")},
        // 3 x 0.3 in single precision is 0.90000004: above the limit.
        FitCase{DrawKind::Site, {3, 0, 0.3f, 0, 0}, CircleRefusal("There are 3 iosforms", "90.0")},
        FitCase{DrawKind::Site, {2, 0, 0.45f, 0, 0}, ""},
        FitCase{DrawKind::Site, {1, 0, 0.92f, 0, 0}, CircleRefusal("There is only one struct", "92.0")},
        FitCase{DrawKind::Site, {0, 0, 5.0f, 0, 0}, ""}, FitCase{DrawKind::Sequence, {2, 3, 0.2f, 0.08f, 0.8f}, ""},
        FitCase{DrawKind::Sequence,
                {2, 4, 0.2f, 0.08f, 0.8f},
                SequenceRefusal("There are 4 sequences", "32.0", "25.0"),
                FitFormat::SequenceFormat},
        FitCase{DrawKind::Sequence,
                {1, 1, 0.2f, 0.3f, 0.8f},
                SequenceRefusal("There is only one sequence", "30.0", "25.0"),
                FitFormat::SequenceFormat},
        // The circles are checked first and refuse on their own.
        FitCase{DrawKind::Sequence, {5, 1, 0.2f, 0.01f, 0.8f}, CircleRefusal("There are 5 iosforms", "100.0")},
        FitCase{DrawKind::Site, {2, 40, 0.2f, 0.5f, 0.9f}, ""},
        FitCase{DrawKind::Custom, {50, 50, 1.0f, 1.0f, 1.0f}, ""}));

}  // namespace
}  // namespace tallowby::test
