// The plotter's ports on Linux: LPT1/LPT2 are line-printer devices, COM1..COM4 serial lines
// set up from the set-up codes. Each port's device comes from the set-up, else from
// ORFILES_LPT1.. / ORFILES_COM1.., else the usual device; a device path is never created.
#pragma once

#include <termios.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "plotter/plotter_state.h"

namespace orfiles {

struct Session;

// "LPT1", "COM3", ... of a port number (4 is the plot file, "" for it and unknown numbers).
std::string PortName(int16_t portNumber);
bool IsSerialPort(int16_t portNumber);
// The port number of "COM1".."COM4", "LPT1", "LPT2" (any case); -1 otherwise.
int16_t PortByName(std::string_view name);
// The device the port writes to.
std::string DevicePathFor(const PlotterSetup& setup, int16_t portNumber);

// The line settings of the set-up codes (baud 0..7, parity 0/1/3, stop bits 1/2, data bits
// 5..8), raw, on top of what the line had.
termios SerialTermios(const termios& base, int16_t baud, int16_t parity, int16_t stopBits,
                      int16_t dataBits, bool xonXoff);

// Opens the port's device for the plot (path: "" for the configured one); "" when open,
// else why it could not be.
std::string OpenPlotDevice(Session& s, int16_t portNumber, const std::string& path);
// Gives the line back as it was and closes it.
void ClosePlotDevice(Session& s);

// Sends the bytes. status on entry: -1 when one reply byte is to be read and dropped after
// them. On return: 0 sent, -1 the plotter is not ready, 27 the user pressed Esc meanwhile.
void SendToPlotter(Session& s, std::string_view text, int16_t& status);
// One byte from the plotter; false after the reply time-out or an Esc (status 27).
bool SerialReadChar(Session& s, uint8_t& byte, int16_t& status);

}  // namespace orfiles
