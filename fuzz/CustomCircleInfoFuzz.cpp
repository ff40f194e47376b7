// The custom circle tool's info file reader on any bytes.

#include "FuzzSupport.h"
#include "genome/LineReader.h"
#include "site/CustomCircle.h"

using namespace tallowby;

// Feeds arbitrary bytes to the custom circle info reader through the small line buffer; an info it
// accepts must hold exactly count names, while a refused input passes.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::InstallQuietPlatform();
    LineReader lines(fuzz::kFuzzLineBuffer);
    lines.OpenMemory(fuzz::AsText(data, size));
    std::optional<CustomCircleInfo> info = ReadCustomCircleInfoLines(lines, "info.txt");
    if (info && static_cast<size_t>(info->count) != info->names.size()) fuzz::Broken("count and names differ");
    return 0;
}
