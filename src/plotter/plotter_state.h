// The plotter described by the set-up file, and what one plot keeps while it runs.
#pragma once

#include <termios.h>

#include <array>
#include <cstdint>
#include <string>

namespace orfiles {

// Port numbers of the set-up file.
namespace port {
constexpr int16_t Lpt1 = 0;
constexpr int16_t Lpt2 = 1;
constexpr int16_t Com1 = 2;
constexpr int16_t Com2 = 3;
constexpr int16_t PlotFile = 4;  // also COM3's number: the plot file wins
constexpr int16_t Com4 = 5;
constexpr int16_t Count = 6;
}  // namespace port

struct PlotterSetup {
    std::string PlotterName;  // "*": no plotter configured
    int16_t PlotterType = -1;
    int16_t PlotterPort = 0;  // 0 LPT1, 1 LPT2, 2..5 COM1..COM4, 4 the plot file
    int16_t PortInUse = 0;
    int16_t SerialBaud = 0, SerialParity = 0, SerialStopBits = 1, SerialDataBits = 8;
    std::string CoordSeparator;     // at most 10 characters
    std::string CommandTerminator;  // at most 10 characters
    int16_t PenCount = 0;
    std::array<float, 4> PlotterLimits{};  // x-min, x-max, y-min, y-max in plotter steps
    std::string MoveCommand, DrawCommand, InitCommand, PenCommand, FifthCommand;  // 80 each
    int16_t StepsPerInch = 200;
    bool configured = false;  // a set-up file was read
    // The device of each port (index = port number; 4 is COM3's device); "" = the default.
    std::array<std::string, port::Count> DevicePath{};
};

// What `convert` asks of the plot dialog instead of keys: each value is used when set.
struct PlotRequest {
    bool active = false;  // the dialog runs without its key loop
    bool hasLength = false, hasHeight = false, hasUnitsPer = false, hasFont = false;
    bool hasCommands = false;
    float length = 0, height = 0, unitsPer = 0;
    int16_t font = 0;
    std::string commands;
    int16_t port = -1;   // -1: a plot file; else the port to send to
    std::string device;  // the device of that port ("" = the configured one)
};

// An open plotter device.
struct PlotDevice {
    int fd = -1;
    bool serial = false;
    bool softwareFlow = false;  // XON/XOFF is watched here, not by the line discipline
    bool restoreTermios = false;
    termios saved{};
    std::string path;
};

struct PlotState {
    // The mapping from drawing coordinates to plotter steps.
    float PlotScale = 1.0f, PlotOffsetX = 0.0f, PlotOffsetY = 0.0f;
    float PlotPenX = 0.0f, PlotPenY = 0.0f;  // plotter steps
    float penDrawingX = 0.0f, penDrawingY = 0.0f;  // the same point in drawing coordinates
    float SegStartX = 0, SegStartY = 0, SegEndX = 0, SegEndY = 0;
    int16_t LastPen = 0;
    int16_t PackedCount = 0;
    int16_t PlotAborted = 0;
    // Kept from one plot to the next during a run.
    float DrawingUnitsPerUnit = 0.0f;
    std::string SpecialCommands;
    // The dialog's items.
    float PaperWidth = 0, PaperHeight = 0, DrawingWidth = 0, DrawingHeight = 0;
    float MaxPlotLength = 0, MaxPlotHeight = 0, PlotLength = 0, PlotHeight = 0;
    int16_t PlotFont = 3;
    int16_t PlotToDisk = 0;
    std::string PlotterOutputName;
    PlotRequest request;
    PlotDevice device;
    int timeoutMs = 45000;  // a port that takes no byte for this long is not ready
    int replyTimeoutMs = 45000;
};

}  // namespace orfiles
