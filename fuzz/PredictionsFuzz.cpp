// The readers of predicted circRNAs on any bytes, in the layout of every supported prediction
// program.

#include "FuzzSupport.h"
#include "genome/LineReader.h"
#include "tools/PredictedCircles.h"

using namespace tallowby;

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
    return 0;
}
