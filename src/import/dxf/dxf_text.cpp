// TEXT: a text entity whose three points are the start, the end of the baseline and the top
// of the first character, placed by justification, rotation and the generation flags.
#include <cmath>

#include "console/split_numbers.h"
#include "geometry/geometry.h"
#include "geometry/matrix.h"
#include "import/dxf/dxf_handlers.h"
#include "session/session.h"

namespace orfiles {

void ReadText(Session& s) {
    DxfReaderState& d = s.dxf;
    EntityRecord& r = s.rec;
    float rotation = 0, oblique = 0, width = 0.8f, height = 0;
    int32_t justification = 0, generation = 0;
    float x1 = 0, y1 = 0, z1 = 0, x2 = 0, y2 = 0;
    int n = 1;
    r.EntityText.clear();
    ReadGroup(s);
    while (d.GroupCode > 0) {
        const float v = d.GroupNumber;
        switch (d.GroupCode) {
            case 1:
                r.EntityText = d.GroupText;
                ConvertTextCodes(r.EntityText);
                break;
            case 10:
                x1 = v;
                n = 1;
                break;
            case 20:
                y1 = v;
                break;
            case 30:
                z1 = v;
                break;
            case 11:
                x2 = v;
                n = 2;
                break;
            case 21:
                y2 = v;
                break;
            case 31:
                break;
            case 40:
                height = v;
                break;
            case 41:
                width *= v;
                break;
            case 50:
                rotation = v * kPi / 180.0f;
                break;
            case 51:
                oblique = v * kPi / 180.0f;
                break;
            case 71:
                generation = RoundToInt32(v);
                break;
            case 72:
                justification = RoundToInt32(v);
                break;
            case 38:
            case 39:
                break;
            default:
                TakeCommonGroup(s);
                break;
        }
        ReadGroup(s);
    }
    // Centred, right-aligned and middle texts are placed by their alignment point (group 11);
    // their first point is only what the writing program worked out, often the same point.
    // Only aligned and fit texts run from the first point to the second.
    if (n == 2 && (justification == 1 || justification == 2 || justification == 4)) {
        x1 = x2;
        y1 = y2;
        n = 1;
    }
    NormalizeVector(d.ExtrusionX, d.ExtrusionY, d.ExtrusionZ);
    Matrix4 m, step;
    OcsMatrix(d.ExtrusionX, d.ExtrusionY, d.ExtrusionZ, m);
    MatTranslate(x1, y1, z1, step);
    MatMultiply(m, step);
    if (height < 0.0001f) height = 1.0f;
    const auto characters = static_cast<float>(r.EntityText.size());
    float length = 0;
    if (n == 2) {
        // The alignment point gives direction and length, whatever group 50 said.
        float dx, dy;
        Distance2D(x1, y1, x2, y2, dx, dy, length);
        DirectionAngle(x2 - x1, y2 - y1, rotation);
    } else {
        length = characters * height * width;
    }
    if (justification == 3 && characters > 0 && width != 0.0f)
        height = length / (characters * width);  // aligned: the height follows the length
    MatRotateZ(rotation, step);
    MatMultiply(m, step);
    float dx = 0, dy = 0;
    switch (justification) {
        case 1:
            dx = -length / 2;
            break;
        case 2:
            dx = -length;
            break;
        case 4:
            dx = -length / 2;
            dy = -height / 2;
            break;
        default:
            break;
    }
    MatTranslate(dx, dy, 0, step);
    MatMultiply(m, step);
    MatScale((generation & 2) != 0 ? -1.0f : 1.0f, (generation & 4) != 0 ? -1.0f : 1.0f, 1.0f,
             step);
    MatMultiply(m, step);
    MatApply(m, 0, 0, 0, r.PointX[1], r.PointY[1], r.PointZ[1]);
    MatApply(m, length, 0, 0, r.PointX[2], r.PointY[2], r.PointZ[2]);
    MatApply(m, height * std::sin(oblique), height, 0, r.PointX[3], r.PointY[3], r.PointZ[3]);
    r.PointCount = 3;
    StoreEntity(s, kind::Text);
}

}  // namespace orfiles
