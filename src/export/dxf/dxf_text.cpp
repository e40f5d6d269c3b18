// Texts as DXF TEXT entities aligned between the two ends of their baseline.
#include "console/text_encodings.h"
#include "export/dxf/dxf_groups.h"
#include "export/dxf/dxf_writer.h"
#include "geometry/text_geometry.h"
#include "session/session.h"

namespace orfiles {

namespace {

constexpr float kDegreesPerRadian = 57.2957796f;

}  // namespace

std::string DxfSpecialChars(std::string_view text) {
    // The degree, plus-minus and diameter signs of the drawing fonts have codes every DXF
    // reader knows; the other letters beyond ASCII are written in Windows-1252, what readers
    // take a text to be when the file does not name its code page.
    std::string out;
    std::string run;
    auto flush = [&] {
        out += Cp437ToWindows1252(run);
        run.clear();
    };
    for (const char c : text) {
        switch (static_cast<unsigned char>(c)) {
            case 248:
                flush();
                out += "%%d";
                break;
            case 241:
                flush();
                out += "%%p";
                break;
            case 157:
                flush();
                out += "%%c";
                break;
            default:
                run += c;
                break;
        }
    }
    flush();
    return out;
}

void DxfText(Session& s) {
    TextPlacement placement;
    if (!PlaceText(s, placement)) return;
    const EntityRecord& r = s.rec;
    const bool threeD = s.translation.ThreeD;
    PutDxfGroup(s, 0, "TEXT");
    PutDxfLayer(s);
    PutDxfColor(s);
    PutDxfLineType(s);
    PutDxfReal(s, 10, DxfCoordinate(s, r.PointX[1]));
    PutDxfReal(s, 20, DxfCoordinate(s, r.PointY[1]));
    if (threeD) PutDxfReal(s, 30, DxfZ(s, r.PointZ[1]));
    PutDxfReal(s, 40, placement.height / s.drawing.DrawingScale);
    PutDxfReal(s, 50, placement.rotation * kDegreesPerRadian);
    PutDxfReal(s, 51, placement.oblique * kDegreesPerRadian);
    PutDxfGroup(s, 1, DxfSpecialChars(r.EntityText));
    PutDxfGroup(s, 72, "     3");
    PutDxfReal(s, 11, DxfCoordinate(s, r.PointX[2]));
    PutDxfReal(s, 21, DxfCoordinate(s, r.PointY[2]));
    if (threeD) PutDxfReal(s, 31, DxfZ(s, r.PointZ[2]));
}

}  // namespace orfiles
