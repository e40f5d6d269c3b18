#include "plotter/plot_ports.h"

#include <fcntl.h>
#include <linux/lp.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>

#include "plotter/plot_commands.h"
#include "session/session.h"

namespace orfiles {

namespace {

constexpr uint8_t kXoff = 19;
constexpr int kSliceMs = 20;  // how often a wait looks at the keyboard

constexpr std::array<const char*, port::Count> kNames = {"LPT1", "LPT2", "COM1",
                                                         "COM2", "COM3", "COM4"};
constexpr std::array<const char*, port::Count> kDefaultDevices = {
    "/dev/lp0", "/dev/lp1", "/dev/ttyS0", "/dev/ttyS1", "/dev/ttyS2", "/dev/ttyS3"};

using Clock = std::chrono::steady_clock;

int64_t MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

bool EscPressed(Session& s) {
    const uint8_t key = KeyIfReady(s.console);
    if (key == 0) return false;
    s.LastKey = key;
    return key == 27;
}

// Waits until the device is ready for `events` or the time runs out. 1 ready, 2 hung up,
// 0 time-out, 27 Esc.
int WaitFor(Session& s, short events, int timeoutMs) {
    const Clock::time_point start = Clock::now();
    for (;;) {
        pollfd p{s.plot.device.fd, events, 0};
        const int r = poll(&p, 1, kSliceMs);
        if (r > 0 && (p.revents & events) != 0) return 1;
        if (r > 0 && (p.revents & (POLLERR | POLLHUP)) != 0) return 2;  // nobody on the line
        if (r < 0 && errno != EINTR) return 1;  // the read or write that follows says why
        if (EscPressed(s)) return 27;
        if (MillisecondsSince(start) >= timeoutMs) return 0;
    }
}

// Reads one byte within the time-out: 1 read, 0 time-out or failure, 27 Esc.
int ReadByte(Session& s, uint8_t& byte, int timeoutMs) {
    const Clock::time_point start = Clock::now();
    for (;;) {
        const ssize_t r = read(s.plot.device.fd, &byte, 1);
        if (r == 1) return 1;
        if (r == 0 || (errno != EAGAIN && errno != EINTR)) {
            // A line with nobody on the other side yet reads as its end: wait on.
            if (r < 0 && errno != EIO) return 0;
        }
        const int remaining = timeoutMs - static_cast<int>(MillisecondsSince(start));
        if (remaining <= 0) return 0;
        const int w = WaitFor(s, POLLIN, std::min(remaining, kSliceMs * 5));
        if (w == 27) return 27;
        if (w == 2) usleep(kSliceMs * 1000);  // hung up: nothing to read yet
    }
}

// A parallel port tells whether it can print; a device without that status is ready.
bool PrinterFailed(const PlotDevice& d) {
    if (d.serial) return false;
    int status = 0;
    if (ioctl(d.fd, LPGETSTATUS, &status) != 0) return false;
    const bool paperOut = (status & LP_POUTPA) != 0;
    const bool error = (status & LP_PERRORP) == 0;
    return paperOut || error;
}

bool PrinterBusy(const PlotDevice& d) {
    if (d.serial) return false;
    int status = 0;
    if (ioctl(d.fd, LPGETSTATUS, &status) != 0) return false;
    return (status & LP_PBUSY) == 0;
}

}  // namespace

std::string PortName(int16_t portNumber) {
    if (portNumber < 0 || portNumber >= port::Count) return "";
    return kNames[static_cast<size_t>(portNumber)];
}

bool IsSerialPort(int16_t portNumber) { return portNumber >= port::Com1 && portNumber <= port::Com4; }

int16_t PortByName(std::string_view name) {
    for (size_t k = 0; k < kNames.size(); ++k) {
        const std::string_view n = kNames[k];
        if (name.size() != n.size()) continue;
        bool same = true;
        for (size_t i = 0; i < n.size(); ++i)
            if (FoldCase(name[i]) != FoldCase(n[i])) same = false;
        if (same) return static_cast<int16_t>(k);
    }
    return -1;
}

std::string DevicePathFor(const PlotterSetup& setup, int16_t portNumber) {
    if (portNumber < 0 || portNumber >= port::Count) return "";
    const std::string variable = std::string("ORFILES_") + kNames[static_cast<size_t>(portNumber)];
    if (const char* env = std::getenv(variable.c_str()); env != nullptr && *env != '\0') return env;
    const std::string& configured = setup.DevicePath[static_cast<size_t>(portNumber)];
    if (!configured.empty()) return configured;
    return kDefaultDevices[static_cast<size_t>(portNumber)];
}

termios SerialTermios(const termios& base, int16_t baud, int16_t parity, int16_t stopBits,
                      int16_t dataBits, bool xonXoff) {
    static constexpr std::array<speed_t, 8> kSpeeds = {B110,  B150,  B300,  B600,
                                                       B1200, B2400, B4800, B9600};
    static constexpr std::array<tcflag_t, 4> kSizes = {CS5, CS6, CS7, CS8};
    termios t = base;
    cfmakeraw(&t);
    t.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | PARODD | CSTOPB | CRTSCTS);
    t.c_cflag |= CLOCAL | CREAD | HUPCL;
    t.c_cflag |= kSizes[static_cast<size_t>((dataBits - 5) & 3)];
    switch (parity & 3) {
        case 1:
            t.c_cflag |= PARENB | PARODD;
            break;
        case 3:
            t.c_cflag |= PARENB;
            break;
        default:
            break;  // 0 and 2: no parity
    }
    if (((stopBits - 1) & 1) != 0) t.c_cflag |= CSTOPB;
    t.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY);
    if (xonXoff) t.c_iflag |= IXON;
    t.c_cc[VMIN] = 0;
    t.c_cc[VTIME] = 0;
    const speed_t speed = kSpeeds[static_cast<size_t>(baud & 7)];
    cfsetispeed(&t, speed);
    cfsetospeed(&t, speed);
    return t;
}

std::string OpenPlotDevice(Session& s, int16_t portNumber, const std::string& given) {
    ClosePlotDevice(s);
    const std::string path = given.empty() ? DevicePathFor(s.plotter, portNumber) : given;
    const std::string name = PortName(portNumber);
    if (name.empty()) return "There is no plotter port " + std::to_string(portNumber) + ".";
    struct stat before {};
    if (stat(path.c_str(), &before) != 0)
        return "The plotter port " + name + " (" + path + ") cannot be opened: " +
               std::strerror(errno) + ".";
    if (!S_ISCHR(before.st_mode) && !S_ISFIFO(before.st_mode))
        return "The plotter port " + name + " (" + path + ") is not a device.";
    // Never O_CREAT or O_TRUNC: the path names a device that must already be there.
    int fd = open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0 && (errno == EACCES || errno == EINVAL || errno == EROFS))
        fd = open(path.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return "The plotter port " + name + " (" + path + ") cannot be opened: " +
               std::strerror(errno) + ".";
    struct stat after {};
    if (fstat(fd, &after) != 0 || after.st_ino != before.st_ino || after.st_dev != before.st_dev ||
        (!S_ISCHR(after.st_mode) && !S_ISFIFO(after.st_mode))) {
        close(fd);
        return "The plotter port " + name + " (" + path + ") is not a device.";
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        close(fd);
        return "The plotter port " + name + " (" + path + ") is in use.";
    }
    PlotDevice& d = s.plot.device;
    d = PlotDevice{};
    d.fd = fd;
    d.path = path;
    d.serial = IsSerialPort(portNumber);
    const PlotterSetup& c = s.plotter;
    if (d.serial && isatty(fd) == 1) {
        if (ioctl(fd, TIOCEXCL) != 0 && errno != ENOTTY) {
            ClosePlotDevice(s);
            return "The plotter port " + name + " (" + path + ") is in use.";
        }
        if (tcgetattr(fd, &d.saved) == 0) {
            d.restoreTermios = true;
            // A plotter whose reply byte may be XON or XOFF is watched here, not by the line.
            const bool lineFlow = c.PlotterType != language::Reply;
            const termios t = SerialTermios(d.saved, c.SerialBaud, c.SerialParity,
                                            c.SerialStopBits, c.SerialDataBits, lineFlow);
            tcsetattr(fd, TCSANOW, &t);
        }
    }
    d.softwareFlow = d.serial && c.PlotterType == language::Reply;
    return "";
}

void ClosePlotDevice(Session& s) {
    PlotDevice& d = s.plot.device;
    if (d.fd < 0) return;
    if (d.serial && isatty(d.fd) == 1) {
        // Let the line send what it holds, as long as the plotter takes it.
        const Clock::time_point start = Clock::now();
        int queued = 0;
        while (ioctl(d.fd, TIOCOUTQ, &queued) == 0 && queued > 0 &&
               MillisecondsSince(start) < s.plot.timeoutMs && s.plot.PlotAborted == 0) {
            if (EscPressed(s)) break;
            usleep(kSliceMs * 1000);
        }
        if (d.restoreTermios) tcsetattr(d.fd, TCSANOW, &d.saved);
        ioctl(d.fd, TIOCNXCL);
    }
    flock(d.fd, LOCK_UN);
    close(d.fd);
    d = PlotDevice{};
}

void SendToPlotter(Session& s, std::string_view text, int16_t& status) {
    const bool wantReply = status == -1;
    PlotDevice& d = s.plot.device;
    status = -1;
    if (d.fd < 0) return;
    if (d.softwareFlow) {
        // A plotter that said XOFF says when it can take more with its next byte.
        uint8_t byte = 0;
        if (read(d.fd, &byte, 1) == 1 && byte == kXoff) {
            const int r = ReadByte(s, byte, s.plot.timeoutMs);
            if (r == 27) status = 27;
            if (r != 1) return;
        }
    }
    size_t sent = 0;
    Clock::time_point lastProgress = Clock::now();
    while (sent < text.size()) {
        if (PrinterFailed(d)) return;
        const bool busy = PrinterBusy(d);
        ssize_t r = -1;
        errno = EAGAIN;
        if (!busy) r = write(d.fd, text.data() + sent, text.size() - sent);
        if (r > 0) {
            sent += static_cast<size_t>(r);
            lastProgress = Clock::now();
            continue;
        }
        if (r < 0 && errno != EAGAIN && errno != EINTR) return;
        const int remaining = s.plot.timeoutMs - static_cast<int>(MillisecondsSince(lastProgress));
        if (remaining <= 0) return;
        const int w = WaitFor(s, POLLOUT, std::min(remaining, kSliceMs * 5));
        if (w == 27) {
            status = 27;
            return;
        }
        if (w == 2) usleep(kSliceMs * 1000);
    }
    if (wantReply) {
        uint8_t byte = 0;
        const int r = ReadByte(s, byte, s.plot.replyTimeoutMs);
        if (r == 27) status = 27;
        if (r != 1) return;
    }
    status = 0;
}

bool SerialReadChar(Session& s, uint8_t& byte, int16_t& status) {
    status = 0;
    if (s.plot.device.fd < 0) {
        status = -1;
        return false;
    }
    const int r = ReadByte(s, byte, s.plot.replyTimeoutMs);
    if (r == 27) status = 27;
    if (r != 1 && status == 0) status = -1;
    return r == 1;
}

}  // namespace orfiles
