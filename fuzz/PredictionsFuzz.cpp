// The readers of predicted circRNAs on any bytes, in the layout of every supported prediction
// program: the distribution tool's counts, and the circle table's junctions with the recognition of
// a file's format.

#include "FuzzSupport.h"
#include "genome/LineReader.h"
#include "tools/PredictedCircles.h"
#include "tools/PredictedJunctions.h"
#include "tools/PredictionFormat.h"

#include <algorithm>
#include <cmath>

using namespace tallowby;

namespace {

// What the junction readers promise: each junction once, in table order, 0-based starts before
// their ends, a known strand character, reads that are a number when given.
void CheckJunctions(std::string_view text, PredictTool tool) {
    LineReader lines(fuzz::kFuzzLineBuffer);
    lines.OpenMemory(text);
    std::optional<PredictedJunctions> read = ReadPredictedJunctionLines(lines, "predicted.txt", tool);
    if (!read) return;  // every junction line failed: refused, as it should be
    const std::vector<PredictedJunction>& junctions = read->junctions;
    for (size_t i = 0; i < junctions.size(); ++i) {
        const PredictedJunction& j = junctions[i];
        if (j.chrom.empty() || j.start < 0 || j.start >= j.end) fuzz::Broken("a junction that is empty or reversed");
        if (j.strand != '+' && j.strand != '-' && j.strand != '.') fuzz::Broken("a strand that is no strand");
        if (j.HasReads() && !std::isfinite(j.reads)) fuzz::Broken("reads that are no number");
        if (i > 0 && !JunctionBefore(junctions[i - 1], j)) fuzz::Broken("junctions out of order or repeated");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::InstallQuietPlatform();
    std::string_view text = fuzz::AsText(data, size);
    for (PredictTool tool : PredictTools()) {
        LineReader lines(fuzz::kFuzzLineBuffer);
        lines.OpenMemory(text);
        BinCounts counts;
        if (!CountPredictedCircleLines(lines, "predicted.txt", tool, counts)) fuzz::Broken("reading memory failed");
        for (const auto& [key, count] : counts)
            if (count <= 0) fuzz::Broken("a bin counted without a circRNA");
    }
    for (PredictTool tool : JunctionTools()) CheckJunctions(text, tool);
    PredictionFormatGuess guess;
    for (size_t at = 0; at <= text.size();) {
        const size_t feed = std::min(text.find('\n', at), text.size());
        if (guess.Take(text.substr(at, feed - at))) break;
        at = feed + 1;
    }
    return 0;
}
