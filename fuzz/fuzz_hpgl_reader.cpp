// Any bytes given as an HPGL plot file: read, compacted, measured and written.
#include "fuzz/fuzz_translation.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return orfiles::fuzz::Translate(data, size, orfiles::format::Hpgl);
}
