// The plotter described by the set-up file.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace orfiles {

struct PlotterSetup {
    std::string PlotterName;  // "*": no plotter configured
    int16_t PlotterType = -1;
    int16_t PlotterPort = 0;  // 0 LPT1, 1 LPT2, 2 COM1, 3 COM2, 4 disk file
    int16_t PortInUse = 0;
    int16_t SerialBaud = 0, SerialParity = 0, SerialStopBits = 1, SerialDataBits = 8;
    std::string CoordSeparator;     // at most 10 characters
    std::string CommandTerminator;  // at most 10 characters
    int16_t PenCount = 0;
    std::array<float, 4> PlotterLimits{};  // x-min, x-max, y-min, y-max in plotter steps
    std::string MoveCommand, DrawCommand, InitCommand, PenCommand, FifthCommand;  // 80 each
    int16_t StepsPerInch = 200;
    bool configured = false;  // a set-up file was read
};

}  // namespace orfiles
