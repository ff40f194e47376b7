/*
 * Decides whether a drawing's circles, and for a sequence drawing its query sequences, fit the
 * share of the radius the formats allow, and builds the reset question when they do not.
 * CheckCircleFormatFit skips Custom drawings and runs the circle check first, returning its
 * refusal at once. Only a Sequence drawing goes on to the sequence check. Each check multiplies a
 * count by its per-item fraction in single precision and compares the product with its limit.
 */
#include "site/CircleFormatFit.h"

#include "base/Text.h"

namespace tallowby {

namespace {
// All circles together may take at most this share of the radius. The test is "<=", so a product
// of exactly 0.9 still fits.
constexpr double kCircleSpaceLimit = 0.9;
// The sequences' limit is this minus the gene radius: a gene radius of 0.5 leaves the sequences
// 0.55.
constexpr double kSequenceSpaceTop = 1.05;

// The product is formed in single precision, as the fractions are stored: 3 x 0.3 gives
// 0.90000004 and is refused.
double SinglePrecisionProduct(int count, float fraction) {
    return static_cast<double>(static_cast<float>(count) * fraction);
}

std::optional<FitRefusal> CirclesRefusal(const FormatFitInput& input) {
    int n = input.circleCount;
    if (SinglePrecisionProduct(n, input.circleFraction) <= kCircleSpaceLimit) return std::nullopt;
    // A count of 0 never gets here, since 0 times a finite fraction is 0, which fits.
    std::string prefix = n == 1 ? std::string("There is only one struct") : Format("There are %d iosforms", n);
    return FitRefusal{
        FitFormat::CircleFormat,
        Format(
            "%s, the sum of width and interval of circle-gene-format-setting is %.1f%%((width + interval) / 50 * num), "
            "taking more than 90%% space. The width or interval should be smaller. Please reset circle format "
            "(menu->Draw->format->circle gene)\n\nDo you want to reset now?",
            prefix.c_str(), static_cast<double>(input.circleFraction) * 100.0 * n)};
}

std::optional<FitRefusal> SequencesRefusal(const FormatFitInput& input) {
    int m = input.sequenceCount;
    // With a gene radius of 0.25 the limit is 0.8, shown in the question as 80.0%.
    double limit = kSequenceSpaceTop - static_cast<double>(input.geneRadius);
    if (SinglePrecisionProduct(m, input.sequenceFraction) <= limit) return std::nullopt;
    std::string prefix = m == 1 ? std::string("There is only one sequence") : Format("There are %d sequences", m);
    return FitRefusal{
        FitFormat::SequenceFormat,
        Format(
            "%s, the sum of width and interval of sequence-format-setting is %.1f%%((width + interval) / 50 * num), "
            "taking more than %.1f%% space(1.05 - gene radius). The width, interval or gene radius should be smaller. "
            "Please reset sequence format (menu->Draw->format->sequence)\n\nDo you want to reset now?",
            prefix.c_str(), static_cast<double>(input.sequenceFraction) * 100.0 * m, limit * 100.0)};
}
}  // namespace

std::optional<FitRefusal> CheckCircleFormatFit(DrawKind kind, const FormatFitInput& input) {
    // A Custom drawing runs no check at all.
    if (kind == DrawKind::Custom) return std::nullopt;
    // A circle refusal is returned alone, and the sequence check is then not run.
    if (auto refusal = CirclesRefusal(input)) return refusal;
    // A Site drawing stops after the circle check.
    if (kind == DrawKind::Sequence) return SequencesRefusal(input);
    return std::nullopt;
}

}  // namespace tallowby
