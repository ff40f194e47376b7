// The GTF annotation reader on any bytes. See AnnotationFuzz.h.

#include "AnnotationFuzz.h"
#include "FuzzSupport.h"

using namespace tallowby;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::FuzzAnnotationText(fuzz::AsText(data, size), AnnotationType::Gtf);
    return 0;
}
