// The refFlat annotation reader on any bytes, as plain text and as a gzip stream. See AnnotationFuzz.h.

#include "AnnotationFuzz.h"
#include "FuzzSupport.h"

using namespace tallowby;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::FuzzAnnotationText(fuzz::AsText(data, size), AnnotationType::RefFlat);
    fuzz::FuzzAnnotationFiles(fuzz::AsText(data, size), AnnotationType::RefFlat);
    return 0;
}
