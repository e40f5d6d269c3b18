// Throughput of the PostScript writer: a 300,000-point drawing written as EPS, and 400,000
// characters of text drawn as strokes of the vector font (a 3-D drawing), each next to
// hp2xx turning the same plot given as HP-GL into EPS.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "console/backends.h"
#include "control/driver.h"
#include "control/formats.h"
#include "export/postscript/ps_writer.h"
#include "export/routers.h"
#include "fonts/vector_font.h"
#include "geometry/projection.h"
#include "session/session.h"

namespace {

using namespace orfiles;

constexpr int kPolylines = 1500;
constexpr int kPointsEach = 200;
constexpr int kLabels = 20000;
constexpr int kLabelLength = 20;

template <typename Pass>
double Best(Pass pass, int runs = 3) {
    double best = 1e9;
    for (int run = 0; run < runs; ++run) {
        const auto start = std::chrono::steady_clock::now();
        pass();
        best = std::min(
            best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return best;
}

uint32_t seed = 12345;
int Next(int range) {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<int>((seed >> 8) % static_cast<uint32_t>(range));
}

std::string Label(int i) {
    std::string text;
    for (int k = 0; k < kLabelLength; ++k) text += static_cast<char>('A' + (i * 7 + k * 3) % 58);
    return text;
}

int LabelX(int e) {
    return (e % 20) * 500;
}
int LabelY(int e) {
    return (e / 20) * 7;
}

// The plot as the drawing store holds it, and as HP-GL for hp2xx.
void Fill(Session& s, bool labels, const std::string& hpgl) {
    ResetStore(s);
    std::FILE* f = std::fopen(hpgl.c_str(), "wb");
    std::fputs("IN;SP1;DT\x03;", f);
    seed = 12345;
    EntityRecord& r = s.rec;
    r = EntityRecord{};
    if (!labels) {
        for (int e = 0; e < kPolylines; ++e) {
            int x = Next(10000), y = Next(7000);
            for (int p = 1; p <= kPointsEach; ++p) {
                x = std::clamp(x + Next(41) - 20, 0, 10000);
                y = std::clamp(y + Next(41) - 20, 0, 7000);
                r.PointX[p] = static_cast<float>(x);
                r.PointY[p] = static_cast<float>(y);
                r.PointZ[p] = 0.0f;
                std::fprintf(f, p == 1 ? "PU%d,%d;PD" : (p == kPointsEach ? "%d,%d;\n" : "%d,%d,"), x, y);
            }
            r.PointCount = kPointsEach;
            StoreEntity(s, kind::Line);
        }
    } else {
        std::fputs("SI0.15,0.2;", f);
        for (int e = 0; e < kLabels; ++e)
            std::fprintf(f, "PU%d,%d;LB%s\x03\n", LabelX(e), LabelY(e), Label(e).c_str());
    }
    std::fclose(f);
}

double WriteEps(Session& s, const std::string& out, bool threeD) {
    TranslationState& t = s.translation;
    t.OutputFormat = format::PostScript;
    t.ThreeD = threeD;
    t.OutputName = out;
    s.exportState.emitters = EmittersFor(format::PostScript);
    s.drawing.ViewAngle1 = 0.0f;
    s.drawing.ViewAngle2 = 0.0f;
    ComputeViewSines(s);
    return Best([&] {
        if (threeD)
            ComputeViewExtents(s);
        else
            ComputeExtents(s);
        int16_t error = 0;
        CreateFile(s.files, out, 0, t.OutputHandle, error);
        WritePostScript(s);
        FlushFile(s.files, t.OutputHandle, error);
        CloseFile(s.files, t.OutputHandle);
    });
}

// The labels are more text than a drawing holds: they go to the text router one by one, as
// the walk would hand them over, after the page of an empty drawing (the file is only timed).
double WriteLabels(Session& s, const std::string& out) {
    TranslationState& t = s.translation;
    t.OutputFormat = format::PostScript;
    t.ThreeD = true;
    t.OutputName = out;
    s.exportState.emitters = EmittersFor(format::PostScript);
    s.drawing.ViewAngle1 = 0.0f;
    s.drawing.ViewAngle2 = 0.0f;
    ComputeViewSines(s);
    ResetStore(s);
    return Best([&] {
        int16_t error = 0;
        CreateFile(s.files, out, 0, t.OutputHandle, error);
        t.ExtentMinX = t.ExtentMinY = 0.0f;
        t.ExtentMaxX = 10000.0f;
        t.ExtentMaxY = 7000.0f;
        WritePostScript(s);
        EntityRecord& r = s.rec;
        for (int e = 0; e < kLabels; ++e) {
            r = EntityRecord{};
            r.EntityType = kind::Text;
            r.PointX[1] = static_cast<float>(LabelX(e));
            r.PointY[1] = static_cast<float>(LabelY(e));
            r.PointX[2] = r.PointX[1] + 450.0f;
            r.PointY[2] = r.PointY[1];
            r.PointCount = 2;
            r.EntityText = Label(e);
            s.exportState.CurrentKindLetter = 'T';
            EmitText(s);
        }
        FlushFile(s.files, t.OutputHandle, error);
        CloseFile(s.files, t.OutputHandle);
    });
}

double Hp2xx(const std::string& hpgl, const std::string& out) {
    if (std::system("hp2xx --version >/dev/null 2>&1") != 0 &&
        std::system("command -v hp2xx >/dev/null 2>&1") != 0)
        return -1.0;
    const std::string cmd = "hp2xx -q -m eps -f " + out + " " + hpgl + " >/dev/null 2>&1";
    return Best([&] {
        if (std::system(cmd.c_str()) != 0) std::fprintf(stderr, "hp2xx failed\n");
    });
}

}  // namespace

int main(int argc, char** argv) {
    const std::string dir = argc > 1 ? argv[1] : "bench-data";
    std::filesystem::create_directories(dir);
    ScriptedBackend console;
    Session s(console);
    if (!RunMemoryBudget(s)) return 2;
    int16_t font = 3, status = 0;
    LoadFont(s, font, status);

    Fill(s, false, dir + "/points.hpgl");
    const double ours = WriteEps(s, dir + "/points.eps", false);
    const double theirs = Hp2xx(dir + "/points.hpgl", dir + "/points-hp2xx.eps");
    std::printf("EPS of %d points: %.3f s (hp2xx from HP-GL: %.3f s)\n", kPolylines * kPointsEach,
                ours, theirs);

    Fill(s, true, dir + "/labels.hpgl");
    const double text = WriteLabels(s, dir + "/labels.eps");
    const double text2 = Hp2xx(dir + "/labels.hpgl", dir + "/labels-hp2xx.eps");
    std::printf("EPS of %d characters as strokes: %.3f s (hp2xx from HP-GL: %.3f s)\n",
                kLabels * kLabelLength, text, text2);
    return 0;
}
