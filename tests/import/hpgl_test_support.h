// Reading HPGL text in tests, and plotter units as the reader maps them into the drawing.
#pragma once

#include <string>

#include "import/dxf_test_support.h"
#include "import/hpgl/hpgl_reader.h"

namespace orfiles::test {

// Plotter units to drawing units with the default scaling points.
inline float PlotX(float x) { return 620.0f / 15200.0f * (x - 522.0f); }
inline float PlotY(float y) { return 620.0f / 15200.0f * (y - 596.0f); }
inline Point Plotted(float x, float y) { return {PlotX(x), PlotY(y), 0.0f}; }

// Reads the bytes as a plot file into a freshly reset store.
inline void ReadHpgl(Session& s, const std::string& bytes) {
    TempDir dir;
    WriteFile(dir / "in.plt", bytes);
    ResetStore(s);
    s.report = ReaderReport{};
    int16_t error = 0;
    OpenFile(s.files, dir / "in.plt", 0, s.translation.InputHandle, error);
    ReadHpglFile(s);
    CloseFile(s.files, s.translation.InputHandle);
    s.translation.InputHandle = 0;
}

}  // namespace orfiles::test
