// A pseudo-terminal stands in for a serial plotter: what it receives, XON/XOFF, a plotter
// that stays silent, and the line settings of the set-up codes.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

#include "plotter/plot_commands.h"
#include "plotter/plot_ports.h"
#include "plotter/plot_test_support.h"

namespace orfiles::test {
namespace {

struct Pty {
    int master = -1, slave = -1;
    std::string name;
    Pty() {
        char path[256] = {};
        if (openpty(&master, &slave, path, nullptr, nullptr) == 0) name = path;
    }
    ~Pty() {
        if (master >= 0) close(master);
        if (slave >= 0) close(slave);
    }
    // Whatever arrives within the time.
    std::string ReadFor(int ms) {
        std::string out;
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (std::chrono::steady_clock::now() < end) {
            pollfd p{master, POLLIN, 0};
            if (poll(&p, 1, 10) > 0 && (p.revents & POLLIN)) {
                char b[4096];
                const ssize_t n = read(master, b, sizeof b);
                if (n > 0) out.append(b, static_cast<size_t>(n));
            }
        }
        return out;
    }
};

// The commands of a plot of many lines, sent through SendPlotCommand.
void Plot(Session& s, int lines) {
    PlotStart(s);
    for (int k = 0; k < lines && s.plot.PlotAborted == 0; ++k) {
        s.rec.Color = static_cast<int16_t>(1 + k % 3);
        PlotLine(s, static_cast<float>(k), 0, static_cast<float>(k * 7 % 1000), 500);
    }
    PlotFinish(s);
}

TEST(PlotPorts, APlotterGetsTheBytesOfThePlotFileAndXoffPausesIt) {
    Pty pty;
    ASSERT_FALSE(pty.name.empty());
    PlotFixture file(1);
    Plot(*file.t, 3000);
    const std::string expected = file.Bytes();

    PlotFixture f(1);
    Session& s = *f.t;
    s.plotter.PlotterPort = port::Com1;
    s.plotter.PortInUse = port::Com1;
    ASSERT_EQ(OpenPlotDevice(s, port::Com1, pty.name), "");
    std::string received;
    std::atomic<bool> pausedQuiet{false};
    std::thread plotter([&] {
        received = pty.ReadFor(100);
        const char xoff = 19, xon = 17;
        ASSERT_EQ(write(pty.master, &xoff, 1), 1);
        received += pty.ReadFor(100);  // what was already on its way
        const std::string duringPause = pty.ReadFor(400);
        pausedQuiet = duringPause.empty();
        received += duringPause;
        ASSERT_EQ(write(pty.master, &xon, 1), 1);
        received += pty.ReadFor(1500);
    });
    Plot(s, 3000);
    ClosePlotDevice(s);
    plotter.join();
    EXPECT_EQ(s.plot.PlotAborted, 0);
    EXPECT_TRUE(pausedQuiet);
    EXPECT_EQ(received.size(), expected.size());
    EXPECT_TRUE(received == expected);
    EXPECT_EQ(f.Bytes(), "");  // nothing went to the file
}

TEST(PlotPorts, ASilentPlotterLeadsToTheNotReadyPromptAndEscStops) {
    Pty pty;
    ASSERT_FALSE(pty.name.empty());
    PlotFixture f(8);  // waits for a reply byte after every command
    Session& s = *f.t;
    s.plotter.PortInUse = port::Com2;
    s.plot.replyTimeoutMs = 200;
    ASSERT_EQ(OpenPlotDevice(s, port::Com2, pty.name), "");
    const auto start = std::chrono::steady_clock::now();
    PlotStart(s);  // the script has no key: the prompt is answered with Esc
    PlotMove(s, 1, 1);
    const auto took = std::chrono::steady_clock::now() - start;
    ClosePlotDevice(s);
    EXPECT_EQ(s.Status, 27);
    EXPECT_EQ(s.plot.PlotAborted, -1);
    EXPECT_NE(f.t.Screen().find("The plotter is NOT ready.  Press ESC to stop or Press any key"),
              std::string::npos)
        << f.t.Screen();
    EXPECT_LT(took, std::chrono::seconds(2));
    EXPECT_EQ(pty.ReadFor(50), "IN;\r\n");  // the move after the stop never went out
}

TEST(PlotPorts, DevicePathsAreNeverCreatedAndMustBeDevices) {
    TempDir dir;
    PlotFixture f(1);
    EXPECT_NE(OpenPlotDevice(*f.t, port::Com1, dir / "nothing"), "");
    EXPECT_FALSE(std::filesystem::exists(dir / "nothing"));
    WriteFile(dir / "plain", "keep");
    EXPECT_NE(OpenPlotDevice(*f.t, port::Lpt1, dir / "plain").find("is not a device"),
              std::string::npos);
    EXPECT_EQ(ReadFile(dir / "plain"), "keep");
}

TEST(PlotPorts, LineSettingsOfTheSetupCodes) {
    struct Case {
        int16_t baud, parity, stop, data;
        speed_t speed;
        tcflag_t size, parityBits;
        bool twoStops;
    };
    const Case cases[] = {
        {7, 0, 1, 8, B9600, CS8, 0, false},
        {4, 1, 2, 7, B1200, CS7, PARENB | PARODD, true},
        {0, 3, 1, 7, B110, CS7, PARENB, false},
        {2, 2, 1, 5, B300, CS5, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.baud);
        const termios t = SerialTermios(termios{}, c.baud, c.parity, c.stop, c.data, true);
        EXPECT_EQ(cfgetospeed(&t), c.speed);
        EXPECT_EQ(t.c_cflag & CSIZE, c.size);
        EXPECT_EQ(t.c_cflag & (PARENB | PARODD), c.parityBits);
        EXPECT_EQ((t.c_cflag & CSTOPB) != 0, c.twoStops);
        EXPECT_NE(t.c_iflag & IXON, 0u);
        EXPECT_EQ(t.c_lflag & (ICANON | ECHO), 0u);
    }
    EXPECT_EQ(SerialTermios(termios{}, 7, 0, 1, 8, false).c_iflag & IXON, 0u);
}

TEST(PlotPorts, PortNamesAndDevices) {
    PlotterSetup setup;
    EXPECT_EQ(PortByName("com3"), 4);
    EXPECT_EQ(PortByName("LPT2"), 1);
    EXPECT_EQ(PortByName("COM5"), -1);
    EXPECT_EQ(DevicePathFor(setup, port::Com4), "/dev/ttyS3");
    setup.DevicePath[port::Com4] = "/dev/ttyUSB0";
    EXPECT_EQ(DevicePathFor(setup, port::Com4), "/dev/ttyUSB0");
    setenv("ORFILES_COM4", "/dev/ttyACM0", 1);
    EXPECT_EQ(DevicePathFor(setup, port::Com4), "/dev/ttyACM0");
    unsetenv("ORFILES_COM4");
}

}  // namespace
}  // namespace orfiles::test
