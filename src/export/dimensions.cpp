// Dimensions drawn from lines, arrowed lines, circles and one text holding the measured value,
// so that every writer can take them.
#include "export/dimensions.h"

#include <cmath>

#include "export/handlers.h"
#include "export/routers.h"
#include "fonts/vector_font.h"
#include "geometry/dimension_values.h"
#include "geometry/geometry.h"
#include "session/session.h"

namespace orfiles {

namespace {

constexpr double kTwoPi = 2.0 * 3.141592654;

struct V3 {
    double x = 0, y = 0, z = 0;
};
V3 operator+(V3 a, V3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
V3 operator-(V3 a, V3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
V3 operator*(double k, V3 a) { return {k * a.x, k * a.y, k * a.z}; }
double Length(V3 a) { return std::sqrt(a.x * a.x + a.y * a.y + a.z * a.z); }
double Dot(V3 a, V3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

V3 PointOf(const EntityRecord& r, int i) {
    return {r.PointX[i], r.PointY[i], r.PointZ[i]};
}
void SetPoint(EntityRecord& r, int i, V3 p) {
    r.PointX[i] = static_cast<float>(p.x);
    r.PointY[i] = static_cast<float>(p.y);
    r.PointZ[i] = static_cast<float>(p.z);
}

// A piece drawn as an arrowed line: the shaft from a to b, the mark (0 none) at b, size long.
void ArrowPiece(Session& s, V3 a, V3 b, int16_t mark, double size) {
    EntityRecord& r = s.rec;
    SetPoint(r, 1, a);
    SetPoint(r, 2, b);
    SetPoint(r, 3, {});
    SetPoint(r, 4, {size, 0, 0});
    r.PointCount = 4;
    r.EntityType = kind::ArrowLine;
    r.LineType = mark;
    r.LineWidth = 0.0f;
    EmitArrowLine(s);
}

void PlainLine(Session& s, V3 a, V3 b) {
    ArrowPiece(s, a, b, 0, 1.0);
}

// The value text with its baseline from a to b.
void DrawValue(Session& s, const std::string& text, V3 a, V3 b) {
    EntityRecord& r = s.rec;
    SetPoint(r, 1, a);
    SetPoint(r, 2, b);
    r.PointCount = 2;
    r.EntityType = kind::Text;
    r.LineType = 0;
    r.EntityText = text;
    s.exportState.CurrentKindLetter = 'T';
    EmitText(s);
}

// The estimated length of a value text, in drawing units.
double ValueLength(const Session& s, const std::string& text) {
    const double height = s.drawing.FontCharHeight > 0 ? s.drawing.FontCharHeight : 6;
    return double{s.drawing.DrawingScale} * TextWidthUnits(s, text) * 0.125 / height;
}

bool Failed(const Session& s) {
    return s.Status == 27;
}

// The older single-number styles of linear dimensions.
DimensionStyle OlderLinearStyle(int16_t word) {
    DimensionStyle st;
    st.outside = true;
    switch (word) {
        case 2: st.format = 3; break;
        case 3: st.format = 4; break;
        case 4: st.format = 2; break;
        case 5: st.arrows = 1, st.placement = 1; break;
        case 6: st.placement = 1; break;
        default: break;
    }
    return st;
}

int Sign(double v) {
    return v > 0 ? 1 : (v < 0 ? -1 : 0);
}

// The extension lines and dimension line of a dimension given by its two measured points and
// perhaps a point on the dimension line. False for a layout that cannot be built.
bool BuildLinearLayout(Session& s) {
    EntityRecord& r = s.rec;
    const double h = s.drawing.TextWidthSetting / 2.0;
    const V3 p1 = PointOf(r, 1), p2 = PointOf(r, 2);
    V3 a, b, e1s, e1e, e2s, e2e;
    if (r.PointCount == 3) {
        const V3 p3 = PointOf(r, 3);
        const double l = Length(p2 - p1);
        if (l == 0.0) return false;  // no direction to measure along
        const V3 d = (1.0 / l) * (p2 - p1);
        a = p3 + Dot(p1 - p3, d) * d;
        b = p3 + Dot(p2 - p3, d) * d;
        auto extension = [&](V3 from, V3 to, V3& start, V3& end) {
            const double k = Length(to - from);
            const V3 u = k > 0.0 ? (1.0 / k) * (to - from) : V3{};
            start = from + h * u;
            end = to + h * u;
        };
        extension(p1, a, e1s, e1e);
        extension(p2, b, e2s, e2e);
    } else if (std::fabs(p2.x - p1.x) > std::fabs(p2.y - p1.y)) {
        a = {p1.x, p2.y, p1.z};
        b = {p2.x, p2.y, p1.z};
        e1s = {p1.x, p1.y + h, p1.z};
        e1e = {p1.x, p2.y + h, p1.z};
        if (std::fabs(p2.y - p1.y) < h) e1s.y = p1.y - h;
        e2s = {p2.x, p2.y - h, p1.z};
        e2e = {p2.x, p2.y + h, p1.z};
    } else {
        a = {p2.x, p1.y, p1.z};
        b = {p2.x, p2.y, p1.z};
        e1s = {p1.x + h, p1.y, p1.z};
        e1e = {p2.x + h, p1.y, p1.z};
        if (std::fabs(p2.x - p1.x) < h) e1s.x = p1.x - h;
        e2s = {p2.x - h, p2.y, p1.z};
        e2e = {p2.x + h, p2.y, p1.z};
    }
    SetPoint(r, 1, a);
    SetPoint(r, 2, b);
    SetPoint(r, 3, e1s);
    SetPoint(r, 4, e1e);
    SetPoint(r, 5, e2s);
    SetPoint(r, 6, e2e);
    r.PointCount = 6;
    return true;
}

}  // namespace

// The dimension line in two arrowed pieces, the extension lines, and the value beside it.
void EmitLinearDimension(Session& s) {
    EntityRecord& r = s.rec;
    DrawingSettings& set = s.drawing;
    const int16_t word = r.LineType;
    // The store keeps a style word in one byte.
    const int16_t style = static_cast<int16_t>(word & 0xFF);
    const bool packed = (style & 0x38) != 0;
    if (r.PointCount < (style >= 8 ? 6 : 2) || r.PointCount > kMaxPoints) {
        s.Status = 27;
        return;
    }
    const DimensionStyle st = packed ? UnpackDimensionStyle(style) : OlderLinearStyle(style);
    if ((r.PointCount == 2 || r.PointCount == 3) && !BuildLinearLayout(s)) {
        s.Status = 27;
        return;
    }
    if (r.PointCount < 6) {
        s.Status = 27;
        return;
    }
    double S = set.TextWidthSetting;
    if (r.PointCount >= 8)
        S = Length(PointOf(r, 8) - PointOf(r, 7));
    const V3 p1 = PointOf(r, 1), p2 = PointOf(r, 2);
    const V3 e1s = PointOf(r, 3), e1e = PointOf(r, 4), e2s = PointOf(r, 5), e2e = PointOf(r, 6);
    const double L = Length(p2 - p1);
    if (!(L > 0.0)) {
        s.Status = 27;
        return;
    }
    const float widthSetting = set.TextWidthSetting, angleSetting = set.TextAngleSetting;
    const float lineWidth = r.LineWidth;
    set.TextWidthSetting = static_cast<float>(S);
    auto finish = [&] {
        set.TextWidthSetting = widthSetting;
        set.TextAngleSetting = angleSetting;
        r.LineType = word;
        r.LineWidth = lineWidth;
    };
    if (Length(e1e - e1s) > 0.0) PlainLine(s, e1s, e1e);
    if (!Failed(s) && Length(e2e - e2s) > 0.0) PlainLine(s, e2s, e2e);
    const V3 d = (1.0 / L) * (p2 - p1);
    const V3 n{d.y, -d.x, 0.0};
    const V3 m = 0.5 * (p1 + p2);
    const std::string text = FormatDimensionValue(
        static_cast<float>(L / set.DrawingScale), st.format, set.DimensionDecimals);
    double T = ValueLength(s, text);
    if (st.placement == 3 && d.y != 0.0) T = std::min(T, L * S / std::fabs(d.y));
    int16_t placement = st.placement;
    if (placement == 0 && !st.outside && 2 * S + T >= L) placement = 2;
    const int16_t mark = static_cast<int16_t>(st.arrows + 1);
    V3 q1, q2;
    if (2 * S + T < L || !st.outside) {
        const double k = (L - (T + S)) / (2 * L);
        if (!Failed(s)) ArrowPiece(s, placement == 1 || placement == 2 ? m : p2 - k * L * d, p2, mark, S);
        if (!Failed(s)) ArrowPiece(s, placement == 1 || placement == 2 ? m : p1 + k * L * d, p1, mark, S);
        q1 = p1 + (k * L + S / 2) * d;
        q2 = p2 - (k * L + S / 2) * d;
        const double side = placement == 0 ? S / 2 : (placement == 1 ? -S / 2 : 3 * S / 2);
        q1 = q1 + side * n;
        q2 = q2 + side * n;
        if (placement == 3) {
            set.TextAngleSetting = 0.0f;
            q1 = q2 = m - V3{0, S / 2, 0};
        }
    } else {
        const bool inside = (placement == 1 || placement == 2) && (st.arrows == 0 ? L > 3 * S : L >= S);
        if (!Failed(s)) ArrowPiece(s, inside ? m : p2 + 3 * S * d, p2, mark, S);
        if (!Failed(s)) ArrowPiece(s, inside ? m : p1 - 3 * S * d, p1, mark, S);
        const V3 dd = p2 - p1;
        const int sx = Sign(e1e.x - e1s.x), sy = Sign(e1e.y - e1s.y);
        if (placement == 3) {
            double y = std::max(p1.y, p2.y) + 3 * S * std::fabs(dd.y) / L + S;
            if (sx == 0 && sy < 0) y = std::max(p1.y, p2.y) - 3 * S * std::fabs(dd.y) / L - 2 * S;
            set.TextAngleSetting = 0.0f;
            q1 = q2 = {m.x, y, m.z};
        } else {
            const bool right = (p2.x > p1.x && sy < 0) || (p1.x > p2.x && sy > 0) ||
                               (p1.x == p2.x && ((p1.y > p2.y && sx < 0) || (p1.y <= p2.y && sx > 0)));
            const double g = right ? 2 * S : S;
            V3 c = m;
            c.x += sx > 0 ? std::fabs(dd.y) * g / L : (sx == 0 ? -dd.y * g / L : -std::fabs(dd.y) * g / L);
            c.y += sy > 0 ? std::fabs(dd.x) * g / L : (sy == 0 ? dd.x * g / L : -std::fabs(dd.x) * g / L);
            q1 = c - (T / 2) * d;
            q2 = c + (T / 2) * d;
        }
    }
    if (!Failed(s)) DrawValue(s, text, q1, q2);
    finish();
}

void EmitAngularDimension(Session& s) {
    EntityRecord& r = s.rec;
    if (r.PointCount < 3 || r.PointCount > kMaxPoints) {
        s.Status = 27;
        return;
    }
    const V3 p1 = PointOf(r, 1), p2 = PointOf(r, 2), p3 = PointOf(r, 3);
    if (Length(p2 - p1) == 0.0 || Length(p3 - p1) == 0.0 || Length(p3 - p2) == 0.0) {
        s.Status = 27;
        return;
    }
    // Legs in one line make no angle to measure.
    float nx, ny, nz;
    int16_t plane = 0;
    PlaneNormal(r.PointX[1], r.PointY[1], r.PointZ[1], r.PointX[2], r.PointY[2], r.PointZ[2],
                r.PointX[3], r.PointY[3], r.PointZ[3], nx, ny, nz, 1, plane);
    const V3 u = p2 - p1, w = p3 - p1;
    const V3 cross{u.y * w.z - u.z * w.y, u.z * w.x - u.x * w.z, u.x * w.y - u.y * w.x};
    if (plane == 27 || Length(cross) <= 1e-9 * Length(u) * Length(w)) {
        s.Status = 27;
        return;
    }
    const int16_t style = static_cast<int16_t>(r.LineType & 0xFF);
    const DimensionStyle st = UnpackDimensionStyle(style < 8 ? int16_t{8} : style);
    const int16_t mark = static_cast<int16_t>(st.arrows + 1);
    double S = s.drawing.TextWidthSetting;
    V3 e1s = p2, e1e = p2, e2s = p3, e2e = p3;
    if (r.PointCount >= 5) e1s = PointOf(r, 4), e1e = PointOf(r, 5);
    if (r.PointCount >= 7) e2s = PointOf(r, 6), e2e = PointOf(r, 7);
    if (r.PointCount >= 9) S = Length(PointOf(r, 9) - PointOf(r, 8));
    const int16_t lineType = r.LineType;
    const float lineWidth = r.LineWidth;
    const GeometryScratch frame = s.geometry;

    // Everything is worked out in the plane of the angle, and turned back out to be drawn.
    SetPoint(r, 1, p1);
    SetPoint(r, 2, p2);
    SetPoint(r, 3, p3);
    r.PointCount = 3;
    PlaneFrame(s, 1);
    const GeometryScratch angleFrame = s.geometry;
    auto toPlane = [&](V3 p) {
        float x = static_cast<float>(p.x), y = static_cast<float>(p.y), z = static_cast<float>(p.z);
        ToPlane(s, x, y, z);
        return V3{x, y, z};
    };
    auto fromPlane = [&](V3 p) {
        s.geometry = angleFrame;
        float x = static_cast<float>(p.x), y = static_cast<float>(p.y), z = static_cast<float>(p.z);
        FromPlane(s, x, y, z);
        return V3{x, y, z};
    };
    const V3 f1 = toPlane(p1), f2 = toPlane(p2), f3 = toPlane(p3);
    float dx, dy, radius, ex, ey, dist, a1, a2;
    Distance2D(static_cast<float>(f1.x), static_cast<float>(f1.y), static_cast<float>(f2.x),
               static_cast<float>(f2.y), dx, dy, radius);
    Distance2D(static_cast<float>(f1.x), static_cast<float>(f1.y), static_cast<float>(f3.x),
               static_cast<float>(f3.y), ex, ey, dist);
    DirectionAngle(dx, dy, a1);
    DirectionAngle(ex, ey, a2);
    const double r0 = radius;
    const V3 fe{f1.x + r0 * ex / dist, f1.y + r0 * ey / dist, f1.z};
    const V3 end = fromPlane(fe);

    r.LineType = 0;
    // The dimension arc, from the first leg counter-clockwise to the second.
    SetPoint(r, 1, p1);
    SetPoint(r, 2, p2);
    SetPoint(r, 3, end);
    r.PointCount = 3;
    r.LineWidth = lineWidth;
    EmitCircleArc(s);
    if (!Failed(s) && Length(e1e - e1s) > 0.0) PlainLine(s, e1s, e1e);
    if (!Failed(s) && Length(e2e - e2s) > 0.0) PlainLine(s, e2s, e2e);
    if (!Failed(s)) {
        const V3 shaft{f2.x - (f2.y - f1.y) / r0, f2.y + (f2.x - f1.x) / r0, f2.z};
        ArrowPiece(s, fromPlane(shaft), fromPlane(f2), mark, S);
    }
    if (!Failed(s)) {
        const V3 shaft{fe.x + (f3.y - f1.y) / dist, fe.y - (f3.x - f1.x) / dist, f1.z};
        ArrowPiece(s, fromPlane(shaft), end, mark, S);
    }
    float sweep;
    SweepAngle(a1, a2, sweep);
    double mid = a1 + sweep / 2.0;
    if (mid < 0) mid += kTwoPi;
    if (mid > kTwoPi) mid -= kTwoPi;
    const std::string text = FormatDimensionValue(static_cast<float>(sweep * 180.0 / 3.141592654),
                                                  1, s.drawing.DimensionDecimals);
    const double T = ValueLength(s, text);
    V3 anchor{f1.x + (r0 + S / 2) * std::cos(mid), f1.y + (r0 + S / 2) * std::sin(mid), f1.z};
    if (mid > kTwoPi / 2) anchor.y -= S;
    if (mid > kTwoPi / 4 && mid < 3 * kTwoPi / 4) anchor.x -= T;
    const V3 a = fromPlane(anchor);
    if (!Failed(s)) DrawValue(s, text, a, a + V3{T, 0, 0});
    s.geometry = frame;
    r.LineType = lineType;
    r.LineWidth = lineWidth;
}

void EmitRadialDimension(Session& s) {
    EntityRecord& r = s.rec;
    DrawingSettings& set = s.drawing;
    if (r.PointCount < 4 || r.PointCount > kMaxPoints) {
        s.Status = 27;
        return;
    }
    const int16_t word = r.LineType;
    const float lineWidth = r.LineWidth;
    const DimensionStyle st = UnpackDimensionStyle(static_cast<int16_t>(word & 0xFF));
    const int16_t mark = static_cast<int16_t>(st.arrows + 1);
    const V3 p1 = PointOf(r, 1), p2 = PointOf(r, 2), p3 = PointOf(r, 3);
    V3 p4 = PointOf(r, 4);
    double S = set.TextWidthSetting;
    V3 p5;
    const bool madeAnchor = r.PointCount < 5;
    if (r.PointCount >= 7) S = Length(PointOf(r, 7) - PointOf(r, 6));
    if (madeAnchor) {
        p5.x = p4.x > p3.x ? p4.x + S / 2 : p4.x - S / 2;
        p5.y = st.placement == 1 ? p4.y + S : (st.placement == 2 ? p4.y - S : p4.y);
        p5.z = p4.z;
    } else {
        p5 = PointOf(r, 5);
    }
    double value = Length(p2 - p1) / set.DrawingScale;
    if (st.placement == 0 || st.placement == 1) value *= 2.0;
    std::string text = FormatDimensionValue(static_cast<float>(value), st.format, set.DimensionDecimals);
    if (st.placement == 1) text = " " + text;
    if (st.placement == 3) text += "R";
    const double T = ValueLength(s, text);
    float a0;
    DirectionAngle(static_cast<float>(p4.x - p3.x), static_cast<float>(p4.y - p3.y), a0);
    // The side rule reads the leader's direction as a turn from 0 to 2 pi.
    double a = a0;
    if (a < 0) a += kTwoPi;
    if (a >= kTwoPi) a -= kTwoPi;
    const double quarter = kTwoPi / 4;
    double b;
    if ((a >= 0 && a < quarter) || (a > 3 * quarter && a < kTwoPi))
        b = a - quarter;
    else if (a == quarter || a == 3 * quarter)
        b = kTwoPi / 2;
    else
        b = a + quarter;
    V3 q = p5 + (S / 2) * V3{std::cos(b), std::sin(b), 0};
    V3 rr = q + T * V3{std::cos(a), std::sin(a), 0};
    if (q.x > rr.x || (q.x == rr.x && rr.y > q.y)) {
        std::swap(q, rr);
        a += kTwoPi / 2;
    }
    if (madeAnchor && (st.placement == 1 || st.placement == 2)) {
        if (p4.x > p3.x)
            p4.x = rr.x;
        else if (p4.x < p3.x)
            p4.x = q.x;
    }
    p5 = q - (S / 2) * V3{std::cos(b), std::sin(b), 0};
    r.LineWidth = 0.0f;
    if (st.placement == 0 || st.placement == 2) {
        ArrowPiece(s, p1, p2, mark, S);
        if (!Failed(s) && st.placement == 0) ArrowPiece(s, p1, 2.0 * p1 - p2, mark, S);
        if (!Failed(s)) {
            SetPoint(r, 1, p2);
            SetPoint(r, 2, p3);
            SetPoint(r, 3, p4);
            r.PointCount = 3;
            r.EntityType = kind::Line;
            r.LineType = 0;
            r.LineWidth = 0.0f;
            DrawPolyline(s);
        }
    } else {
        SetPoint(r, 1, p4);
        SetPoint(r, 2, p3);
        SetPoint(r, 3, p2);
        SetPoint(r, 4, {});
        SetPoint(r, 5, {S, 0, 0});
        r.PointCount = 5;
        r.EntityType = kind::ArrowLine;
        r.LineType = mark;
        r.LineWidth = 0.0f;
        EmitArrowLine(s);
    }
    q.z = rr.z = p2.z;
    if (!Failed(s)) DrawValue(s, text, q, rr);
    if (!Failed(s) && st.placement == 1) {
        const V3 c = p5 + (S / 2) * V3{std::cos(a), std::sin(a), 0};
        SetPoint(r, 1, c);
        SetPoint(r, 2, c + V3{0.4 * S, 0, 0});
        SetPoint(r, 3, c + V3{0.4 * S, 0, 0});
        r.PointCount = 3;
        r.LineType = 0;
        EmitCircleArc(s);
        const double cc = a + kTwoPi / 8;
        const V3 k = 0.7 * S * V3{std::cos(cc), std::sin(cc), 0};
        if (!Failed(s)) PlainLine(s, c + k, c - k);
    }
    r.LineType = word;
    r.LineWidth = lineWidth;
}

}  // namespace orfiles
