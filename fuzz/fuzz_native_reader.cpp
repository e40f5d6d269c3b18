// Any bytes given as a native drawing: read, compacted, measured and written again.
#include "fuzz/fuzz_translation.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return orfiles::fuzz::Translate(data, size, orfiles::format::OrreryDraw);
}
