// Any bytes given as a font file: loaded, and when they make a font, texts of every letter
// drawn with it as strokes.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "console/backends.h"
#include "fonts/vector_font.h"
#include "fonts/vector_text.h"
#include "session/session.h"

namespace {

void CountStroke(orfiles::Session& s) {
    // The record must hold what the stroke says it holds.
    if (s.rec.PointCount < 0 || s.rec.PointCount > orfiles::kMaxPoints) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace orfiles;
    const std::string dir = "/tmp/orfiles-fuzz-font-" + std::to_string(getpid());
    mkdir(dir.c_str(), 0700);
    if (std::FILE* f = std::fopen((dir + "/ODW77.FNT").c_str(), "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    ScriptedBackend console;
    Session s(console, 0);
    std::string dos = dir;
    for (char& c : dos)
        if (c == '/') c = '\\';
    s.startup.StartDirectory = dos;
    int16_t n = 77, status = 0;
    LoadFont(s, n, status);
    if (status != 0) return 0;
    const StrokeSink sink{CountStroke, CountStroke, CountStroke};
    std::string text;
    for (int c = 1; c < 256; ++c) text += static_cast<char>(c);
    for (int points = 1; points <= 3; ++points) {
        s.rec = EntityRecord{};
        s.rec.EntityType = kind::Text;
        s.rec.EntityText = text.substr(0, 255);
        s.rec.PointCount = static_cast<int16_t>(points);
        s.rec.PointX[2] = 10.0f;
        s.rec.PointZ[3] = points == 3 ? 2.0f : 0.0f;
        s.Status = 0;
        DrawVectorText(s, sink);
    }
    return 0;
}
