// The plotter's commands: the plot start, pen-up moves, pen-down draws and pen selection in
// each plotter language, and their delivery to the plot file or the port.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace orfiles {

struct Session;

// Plotter languages that are more than the generic commands of the set-up.
namespace language {
constexpr int16_t PenNoBlank = 1;
constexpr int16_t PenPlus = 2;
constexpr int16_t HkIk = 4;
constexpr int16_t NoBlanks = 5;
constexpr int16_t NoBlanksPenFromZero = 6;
constexpr int16_t Reply = 8;
constexpr int16_t ResidentDriver = 10;
constexpr int16_t Packed = 12;
constexpr int16_t Basic = 13;
constexpr int16_t Vector12 = 14;
constexpr int16_t AsksArea = 16;
}  // namespace language

// Initial command and special commands; Status 27 when the plot was abandoned.
void PlotStart(Session& s);
void PlotMove(Session& s, float x, float y);
void PlotDraw(Session& s, float x, float y);
// Selects the pen of the record's Color.
void PlotPen(Session& s);
// One segment: move to its start, the pen, draw to its end.
void PlotLine(Session& s, float x0, float y0, float x1, float y1);
// The record's points as one pen path.
void PlotPolyline(Session& s);
// The last step of a plot: the pen is lifted where it stands.
void PlotFinish(Session& s);

// Finishes one command for the language and delivers it; status 0 sent, 27 stopped.
void SendPlotCommand(Session& s, std::string_view text, int16_t& status);
// The command text the language gives a coordinate pair, before SendPlotCommand finishes it.
std::string MoveDrawText(const Session& s, bool draw, float px, float py);
// A whole number as the text commands write it: no blank, "-" for negatives (also -0).
std::string CoordinateText(float v);

}  // namespace orfiles
