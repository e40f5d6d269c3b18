#include "control/startup.h"

#include <array>
#include <vector>

#include "console/line_source.h"
#include "console/split_numbers.h"
#include "console/support_files.h"
#include "fonts/vector_font.h"
#include "plotter/plot_ports.h"
#include "plotter/plotter_setup.h"
#include "session/session.h"

namespace orfiles {

namespace {

constexpr ScreenAttributes kColourScheme{0x1E, 0x1F, 0x17, 0x71};
constexpr ScreenAttributes kMonochromeScheme{0x07, 0x0F, 0x07, 0x70};
constexpr const char* kMarker = "===";

// Reads the set-up lines in order; each step stops quietly at the end of the file, and
// what comes after keeps its value.
void ReadSetupLines(Session& s, LineSource& in) {
    std::string line;
    PlotterSetup& p = s.plotter;
    in.Skip(2);
    if (!in.Next(line)) return;
    const int16_t displayA = IntegerAt(line, 1);
    const int16_t displayB = IntegerAt(line, 4);
    s.startup.colour = displayA >= 50 || displayB > 3;
    s.attrs = s.startup.colour ? kColourScheme : kMonochromeScheme;
    in.SkipPastLineWith(kMarker);
    std::array<float, kMaxNumbersPerLine + 1> numbers{};
    int16_t count = 0;
    if (!in.Next(line)) return;
    SplitNumbers(line, kMaxNumbersPerLine, numbers, count);
    s.startup.UnitScale = numbers[1];
    if (!in.Next(line)) return;
    s.startup.UnitName = line.substr(0, 20);
    in.SkipPastLineWith(kMarker);
    in.Skip(3);
    in.SkipPastLineWith(kMarker);
    if (!in.Next(line)) return;
    p.PlotterName = line;
    if (!in.Next(line)) return;
    p.PlotterType = p.PlotterName == "*" ? int16_t{-1} : IntegerAt(line, 1);
    if (!in.Next(line)) return;
    p.PlotterPort = IntegerAt(line, 1);
    p.PortInUse = p.PlotterPort;
    p.SerialBaud = IntegerAt(line, 2);
    p.SerialParity = IntegerAt(line, 3);
    p.SerialStopBits = IntegerAt(line, 4);
    p.SerialDataBits = IntegerAt(line, 5);
    if (!in.Next(line)) return;
    p.CoordSeparator = ExpandEscapes(line.substr(0, 10));
    if (!in.Next(line)) return;
    p.CommandTerminator = ExpandEscapes(line.substr(0, 10));
    if (!in.Next(line)) return;
    p.PenCount = IntegerAt(line, 1);
    if (!in.Next(line)) return;
    numbers.fill(0.0f);
    SplitNumbers(line, kMaxNumbersPerLine, numbers, count);
    for (size_t k = 0; k < 4; ++k) p.PlotterLimits[k] = numbers[k + 1];
    for (std::string* command :
         {&p.MoveCommand, &p.DrawCommand, &p.InitCommand, &p.PenCommand, &p.FifthCommand}) {
        if (!in.Next(line)) return;
        *command = ExpandEscapes(line.substr(0, 80));
    }
    if (!in.Next(line)) return;
    const int16_t steps = IntegerAt(line, 1);
    p.StepsPerInch = steps <= 0 ? int16_t{200} : steps;
    // Lines after the plotter may name the device of a port: "COM3=/dev/ttyUSB0".
    while (in.Next(line)) {
        const size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        const int16_t number = PortByName(line.substr(0, eq));
        if (number >= 0) p.DevicePath[static_cast<size_t>(number)] = line.substr(eq + 1);
    }
}

}  // namespace

bool ReadSetupFile(Session& s) {
    // Both names in the current directory come before the installed set-up.
    std::string path;
    for (const char* name : {"ODW1.SYS", "QUIL1.SYS"}) {
        int16_t found = 0;
        FileExists(s.files, name, found);
        if (found == 1) {
            path = name;
            break;
        }
    }
    if (path.empty()) path = FindSupportFile(s, "ODW1.SYS");
    if (path.empty()) path = FindSupportFile(s, "QUIL1.SYS");
    if (path.empty()) return false;
    int16_t handle = 0, error = 0;
    OpenFile(s.files, path, 0, handle, error);
    if (error != 0) return false;
    s.plotter.configured = true;
    LineSource in(s.files, handle);
    ReadSetupLines(s, in);
    CloseFile(s.files, handle);
    return true;
}

bool StartUp(Session& s) {
    std::string directory;
    int16_t error = 0;
    CurrentDirectory(directory, 0, error);
    s.startup.StartDirectory = "\\" + directory;
    s.startup.StartDrive = CurrentDrive();
    MouseReset(s.console, s.startup.MouseButtons, s.startup.MousePresent);
    ReleaseExpandedMemory(s);
    s.store.EntityCapacity = 5000;
    s.store.PointCapacity = 16300;
    s.attrs = kMonochromeScheme;
    if (!ReadSetupFile(s)) {
        s.startup.colour = false;
        s.attrs = kMonochromeScheme;
        PutText(s.console, "You must run \"SETUP\" for plotting.", 0, s.attrs.MessageAttr);
        NewLine(s.console);
        PutText(s.console, "Press any key to continue.", 0, s.attrs.MessageAttr);
        WaitKey(s.console);
    }
    if (!RunMemoryBudget(s)) return false;
    int16_t status = 0;
    LoadFont(s, s.drawing.CurrentFont, status);
    return true;
}

}  // namespace orfiles
