// The reading of the sequence format's settings file (seq_format.txt) on any bytes.

#include "FuzzSupport.h"
#include "formats/SequenceFormatAdopt.h"

#include <sstream>

using namespace tallowby;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::InstallQuietPlatform();
    std::istringstream in{std::string(fuzz::AsText(data, size))};
    SequenceFormat format;
    if (AdoptSequenceFormat(in, format) && !(format.sequenceGeneRadius > 0 && format.sequenceGeneRadius <= 1))
        fuzz::Broken("a gene radius outside (0, 1]");
    return 0;
}
