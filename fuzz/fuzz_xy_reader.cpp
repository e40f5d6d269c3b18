// Any bytes given as an XY-coordinate file, in each of the four styles, written as GEM, RIB,
// DXF or a Quillform 3-D drawing.
#include "fuzz/fuzz_translation.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace orfiles;
    const int16_t outputs[] = {0, format::Gem, format::RenderMan};
    const int16_t style = static_cast<int16_t>(1 + (data != nullptr && size > 0 ? data[0] % 4 : 0));
    return fuzz::Translate(data, size, format::Xy, outputs[size % 3], style);
}
