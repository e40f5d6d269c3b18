// Texts set in a standard PostScript font, stretched to their baseline.
#include <cmath>

#include "export/handlers.h"
#include "export/postscript/ps_writer.h"
#include "geometry/geometry.h"
#include "geometry/text_geometry.h"
#include "session/session.h"

namespace orfiles {

namespace {

constexpr double kDegreesPerRadian = 57.29578;

// stringwidth of a text made only of characters the fonts have no glyph for is 0, which the
// stretch to the baseline cannot divide by.
bool HasPrintable(std::string_view text) {
    for (const char c : text)
        if (c >= 32 && c <= 126) return true;
    return false;
}

}  // namespace

void PsText(Session& s) {
    if (s.translation.ThreeD) {
        EmitVectorText(s);
        return;
    }
    TextPlacement placement;
    if (!PlaceText(s, placement)) return;
    const EntityRecord& r = s.rec;
    if (!HasPrintable(r.EntityText)) return;
    const double scale = s.ps.PageScale;
    float ux, uy, up, bx, by, length, upAngle, baseAngle;
    Distance2D(r.PointX[1], r.PointY[1], r.PointX[3], r.PointY[3], ux, uy, up);
    Distance2D(r.PointX[1], r.PointY[1], r.PointX[2], r.PointY[2], bx, by, length);
    DirectionAngle(ux, uy, upAngle);
    DirectionAngle(bx, by, baseAngle);
    double rel = double{upAngle} - baseAngle;
    if (rel < 0.0) rel += 2.0 * kPi;
    const double sinRel = std::sin(rel);
    const double height = std::fabs(sinRel * up * scale * 1.35);
    const double printed = double{length} * scale;
    // A text of no height or no length has no font matrix or stretch to be drawn with.
    if (height < 0.005 || printed < 0.05) return;
    const double shear = std::fabs(sinRel) < 1e-6 ? 0.0 : std::cos(rel) * height / sinRel;
    std::string line = PsFontName(s.drawing.CurrentFont);
    line += " findfont [";
    PsNumber(line, height, 1, 2);
    line += " 0 ";
    PsNumber(line, shear, 1, 2);
    line += ' ';
    PsNumber(line, height, 1, 2);
    PsWrite(s, line + " 0 0] makefont setfont");
    double px, py;
    PsPagePoint(s, r.PointX[1], r.PointY[1], px, py);
    line.clear();
    PsNumber(line, px, 1, 1);
    line += ' ';
    PsNumber(line, py, 1, 1);
    line += " moveto gsave ";
    const double degrees = baseAngle * kDegreesPerRadian;
    if (std::fabs(degrees) > 0.5) {
        PsNumber(line, degrees, 1, 1);
        line += " rotate";
    }
    PsWrite(s, line);
    const std::string text = PsEscape(r.EntityText);
    line.clear();
    PsNumber(line, printed, 1, 1);
    PsWrite(s, line + " " + text + " stringwidth pop div 1 scale");
    const int16_t font = s.drawing.CurrentFont;
    const char* draw = font == 50 || font == 52 ? " true charpath stroke" : " show stroke";
    PsWrite(s, text + draw + " grestore newpath");
}

}  // namespace orfiles
