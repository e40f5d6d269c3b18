// A plotter on a test session whose commands go to a plot file the test reads back.
#pragma once

#include <string>

#include "support/test_support.h"

namespace orfiles::test {

struct PlotFixture {
    TestSession t;
    TempDir dir;
    std::string file = dir / "out.plt";

    // A generic HP-GL plotter of the given language, one plotter step per drawing unit.
    explicit PlotFixture(int16_t language = 1, int16_t pens = 8) {
        Session& s = *t;
        PlotterSetup& c = s.plotter;
        c.PlotterName = "test plotter";
        c.PlotterType = language;
        c.PlotterPort = port::PlotFile;
        c.PortInUse = port::PlotFile;
        c.CoordSeparator = ",";
        c.CommandTerminator = ";";
        c.PenCount = pens;
        c.PlotterLimits = {0, 10000, 0, 7500};
        c.MoveCommand = "PU";
        c.DrawCommand = "PD";
        c.InitCommand = "IN";
        c.PenCommand = "SP";
        s.plot.PlotScale = 1.0f;
        int16_t error = 0;
        CreateFile(s.files, file, 0, s.translation.OutputHandle, error);
    }
    // Everything written so far.
    std::string Bytes() {
        int16_t error = 0;
        FlushFile(t->files, t->translation.OutputHandle, error);
        return ReadFile(file);
    }
};

}  // namespace orfiles::test
