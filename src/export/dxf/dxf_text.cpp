// Texts as DXF TEXT entities aligned between the two ends of their baseline.
#include "export/dxf/dxf_groups.h"
#include "export/dxf/dxf_writer.h"
#include "geometry/text_geometry.h"
#include "session/session.h"

namespace orfiles {

namespace {

constexpr float kDegreesPerRadian = 57.2957796f;

}  // namespace

std::string DxfSpecialChars(std::string_view text) {
    // The degree, plus-minus and diameter signs of the drawing fonts have their own codes.
    std::string out;
    for (const char c : text) {
        switch (static_cast<unsigned char>(c)) {
            case 248:
                out += "%%127";
                break;
            case 241:
                out += "%%128";
                break;
            case 157:
                out += "%%129";
                break;
            default:
                out += c;
                break;
        }
    }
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
