// Any bytes given as a TEXT file: read, compacted, measured and written as GEM, DXF or a
// Quillform 3-D drawing.
#include "fuzz/fuzz_translation.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const int16_t out = size % 7 == 0 ? orfiles::format::Gem : 0;
    return orfiles::fuzz::Translate(data, size, orfiles::format::Text, out);
}
