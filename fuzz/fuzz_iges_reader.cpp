// Any bytes given as an IGES file: read, subfigures expanded, lines joined, measured and
// written.
#include "fuzz/fuzz_translation.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return orfiles::fuzz::Translate(data, size, orfiles::format::Iges);
}
