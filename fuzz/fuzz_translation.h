// One translation of arbitrary bytes, shared by the fuzz targets: the bytes are the input
// file, the store is sometimes small so that its limits are reached, and the drawing is
// written by one of the writers, picked by the input's size so that every writer is reached.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "console/backends.h"
#include "control/driver.h"
#include "control/formats.h"
#include "control/startup.h"
#include "session/session.h"

namespace orfiles::fuzz {

inline std::string ScratchPath(const char* name) {
    return std::string("/tmp/orfiles-fuzz-") + std::to_string(getpid()) + "-" + name;
}

// outputFormat 0 picks DXF or Quillform 3-D by the input's size.
inline int Translate(const uint8_t* data, size_t size, int16_t inputFormat,
                     int16_t outputFormat = 0, int16_t xyStyle = 1) {
    const std::string in = ScratchPath("in");
    const std::string out = ScratchPath("out");
    if (std::FILE* f = std::fopen(in.c_str(), "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    ScriptedBackend console;
    Session s(console, size % 2 == 0 ? 0 : 12);
    if (!RunMemoryBudget(s)) return 0;
    if (size % 4 < 2) {
        s.store.EntityCapacity = 40;
        s.store.PointCapacity = 400;
        s.text.TextCapacity = 300;
    }
    TranslationState& t = s.translation;
    t.InputFormat = inputFormat;
    constexpr int16_t kWriters[] = {format::Quillform3D, format::Dxf,     format::Iges,
                                    format::PostScript,  format::Gem,     format::Plot,
                                    format::RenderMan,   format::Cadman,  format::OrreryDraw};
    t.OutputFormat = kWriters[(size / 7) % (sizeof kWriters / sizeof kWriters[0])];
    if (outputFormat != 0) t.OutputFormat = outputFormat;
    // The plotter and CADMAN need the set-up of a plotter (the shipped generic one).
    // The plot goes to a file, as convert writes it, never to a port the set-up names.
    if (t.OutputFormat == format::Plot || t.OutputFormat == format::Cadman) {
        ReadSetupFile(s);
        s.plot.request = PlotRequest{};
        s.plot.request.active = true;
    }
    t.XyLineStyle = xyStyle;
    t.ThreeD = size % 3 == 0;
    t.InputName = in;
    t.OutputName = out;
    t.TranslationTitle = "Fuzz Translation";
    TranslateFile(s);
    std::remove(in.c_str());
    std::remove(out.c_str());
    return 0;
}

}  // namespace orfiles::fuzz
