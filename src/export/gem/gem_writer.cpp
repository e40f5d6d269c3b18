#include "export/gem/gem_writer.h"

#include <algorithm>
#include <cmath>

#include "export/walk.h"
#include "geometry/projection.h"
#include "session/session.h"

namespace orfiles {

namespace {

constexpr double kDeviceSpan = 16000.0;
constexpr size_t kFlushBytes = 1 << 16;
constexpr double kTenthsPerRadian = 10.0 * 57.2957796;

void FlushGem(Session& s) {
    std::string& pending = s.gem.pending;
    if (pending.empty()) return;
    int16_t error = 0;
    WriteString(s.files, pending, s.translation.OutputHandle, error);
    if (error != 0) s.exportState.WriteStatus = error;
    pending.clear();
}

void PutWords(Session& s, std::initializer_list<int16_t> words) {
    for (const int16_t w : words) PutGemWord(s, w);
}

}  // namespace

int16_t GemColorOf(int colour) {
    const int k = ((colour % 16) + 16) % 16;
    return GemColors[static_cast<size_t>(k)];
}

int16_t GemLineStyleOf(int lineType) {
    if (lineType < 0 || lineType >= static_cast<int>(GemLineStyles.size())) return GemLineStyles[0];
    return GemLineStyles[static_cast<size_t>(lineType)];
}

int16_t GemWord(double v) {
    if (std::isnan(v)) return 0;
    // Converting a value beyond the 16-bit range is undefined; the ends of the range stand in.
    v = std::clamp(v, -32768.0, 32767.0);
    return static_cast<int16_t>(std::nearbyint(v));
}

int16_t GemAngle(float radians) {
    // Directions come as -90..270 degrees; GEM counts 0..360 from three o'clock.
    int a = GemWord(static_cast<double>(radians) * kTenthsPerRadian);
    a %= 3600;
    if (a < 0) a += 3600;
    return static_cast<int16_t>(a);
}

void PutGemWord(Session& s, int16_t w) {
    const auto u = static_cast<uint16_t>(w);
    std::string& pending = s.gem.pending;
    pending.push_back(static_cast<char>(u & 0xFF));
    pending.push_back(static_cast<char>(u >> 8));
    if (pending.size() >= kFlushBytes) FlushGem(s);
}

void PutGemRecord(Session& s, int16_t opcode, int16_t points, int16_t integers, int16_t sub) {
    PutWords(s, {opcode, points, integers, sub});
}

void PutGemPoint(Session& s, float x, float y, float z) {
    const GemWriterState& g = s.gem;
    // A 3-D drawing is seen as its extents were measured: through the view projection.
    if (s.translation.ThreeD) {
        float X = 0.0f, Y = 0.0f, Z = 0.0f;
        ProjectPoint(s, x, y, z, X, Y, Z);
        x = X;
        y = Y;
    }
    PutGemWord(s, GemWord((static_cast<double>(x) - g.minX) * g.scale));
    PutGemWord(s, GemWord(g.top - (static_cast<double>(y) - g.minY) * g.scale));
}

int16_t GemLength(const Session& s, float length) {
    return GemWord(static_cast<double>(length) * s.gem.scale);
}

void WriteGem(Session& s) {
    s.Status = 0;
    s.exportState.ExportPass = 1;
    const TranslationState& t = s.translation;
    GemWriterState& g = s.gem;
    g = GemWriterState{};
    // In double: the difference of two far-apart floats may not fit a float.
    double w = static_cast<double>(t.ExtentMaxX) - t.ExtentMinX;
    double h = static_cast<double>(t.ExtentMaxY) - t.ExtentMinY;
    if (w == 0.0) w = 0.001;
    if (h == 0.0) h = 0.001;
    g.scale = kDeviceSpan / std::max(w, h);
    g.top = h * g.scale;
    g.minX = t.ExtentMinX;
    g.minY = t.ExtentMinY;
    PutWords(s, {-1, 14, 101, 2, 0, 0, GemWord(w * g.scale), GemWord(h * g.scale), 1905, 1905, 0,
                 32767, 32767, 0});
    PutWords(s, {23, 0, 1, 0, 1});
    PutWords(s, {21, 0, 1, 0, 2});
    PutWords(s, {39, 0, 2, 0, 0, 0});
    ExportDrawing(s);
    if (s.Status != 27) PutGemWord(s, -1);
    FlushGem(s);
}

}  // namespace orfiles
