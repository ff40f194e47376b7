#pragma once
// Whether the circles (and, for a sequence drawing, the query sequences) chosen for a drawing fit
// the space the formats leave them: all circles together may take at most 90 % of the radius, all
// sequences at most 1.05 - gene radius. A refusal says which format is too wide and carries the
// question to ask; the caller asks it and offers that format's form.
//
// Use: if (auto refusal = CheckCircleFormatFit(DrawKind::Site, {drawn, 0, fraction})) AskQuestion(refusal->text);

#include "site/CircleSet.h"

#include <optional>
#include <string>

namespace tallowby {

struct FormatFitInput {
    int circleCount = 0;            // drawn circles: draw-order entries with order >= 0
    int sequenceCount = 0;          // drawn query sequences (DrawKind::Sequence only)
    float circleFraction = 0.2f;    // share of the radius one circle takes
    float sequenceFraction = 0.0f;  // share one sequence takes
    float geneRadius = 0.0f;        // radius of the gene circle of a sequence drawing
};

enum class FitFormat {
    CircleFormat,    // the circle format's width and interval
    SequenceFormat,  // the sequence format's width, interval and gene radius
};

struct FitRefusal {
    FitFormat format;
    std::string text;  // the question: why it does not fit, ending "Do you want to reset now?"
};

// Site and Sequence run the checks (the circle check first); Custom always fits.
[[nodiscard]] std::optional<FitRefusal> CheckCircleFormatFit(DrawKind kind, const FormatFitInput& input);

}  // namespace tallowby
