// The reading of the circle format's settings file (circ_format.txt) on any bytes.

#include "FuzzSupport.h"
#include "formats/CircleFormatAdopt.h"

#include <cmath>
#include <sstream>

using namespace tallowby;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::InstallQuietPlatform();
    std::istringstream in{std::string(fuzz::AsText(data, size))};
    CircleFormat format;
    if (AdoptCircleFormat(in, format) && !(format.circleSpaceFraction >= 0)) fuzz::Broken("a negative or NaN space");
    return 0;
}
