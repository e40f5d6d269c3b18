// Any bytes given as a DXF drawing: read, blocks expanded, compacted, measured and written as
// a native drawing.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "console/backends.h"
#include "control/driver.h"
#include "control/session.h"

namespace {

std::string ScratchPath(const char* name) {
    return std::string("/tmp/orfiles-fuzz-") + std::to_string(getpid()) + "-" + name;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace orfiles;
    const std::string in = ScratchPath("in.dxf");
    const std::string out = ScratchPath("out.qf3");
    if (std::FILE* f = std::fopen(in.c_str(), "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    ScriptedBackend console;
    Session s(console, size % 2 == 0 ? 0 : 12);
    if (!RunMemoryBudget(s)) return 0;
    if (size % 4 < 2) {
        // A small store, so that the capacity limits are reached too.
        s.store.EntityCapacity = 40;
        s.store.PointCapacity = 400;
        s.text.TextCapacity = 300;
    }
    TranslationState& t = s.translation;
    t.InputFormat = 5;
    t.OutputFormat = 12;
    t.ThreeD = size % 3 == 0;
    t.InputName = in;
    t.OutputName = out;
    t.TranslationTitle = "DXF to Quillform 3-D Translation";
    TranslateFile(s);
    std::remove(in.c_str());
    std::remove(out.c_str());
    return 0;
}
