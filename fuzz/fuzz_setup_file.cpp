// Any bytes given as the set-up file of a plotter: read, then a small drawing plotted with
// whatever plotter they describe.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "fuzz/fuzz_translation.h"

namespace {

// Each run reads its set-up file from a scratch directory of its own.
const bool kInScratch = [] {
    const std::string dir = orfiles::fuzz::ScratchPath("setup");
    mkdir(dir.c_str(), 0700);
    return chdir(dir.c_str()) == 0;
}();

constexpr char kDrawing[] =
    "0 0 100 50 0\r\n40 1 0 0 0 0\r\n1.00000 16 1\r\n"
    "1 3 1.0000 0.0000 1 2 0\r\n0 0\r\n100 0\r\n100 50\r\n"
    "16 3 1.0000 0.0000 0 3 0\r\n50 25\r\n60 25\r\n60 25\r\n"
    "3 1 1.0000 0.0000 0 1 0\r\n10 10\r\nLABEL\r\n\r\n\x1a";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (!kInScratch) return 0;
    if (std::FILE* f = std::fopen("ODW1.SYS", "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    const auto* drawing = reinterpret_cast<const uint8_t*>(kDrawing);
    orfiles::fuzz::Translate(drawing, sizeof kDrawing - 1, orfiles::format::OrreryDraw,
                             size % 2 == 0 ? orfiles::format::Plot : orfiles::format::Cadman);
    std::remove("ODW1.SYS");
    return 0;
}
