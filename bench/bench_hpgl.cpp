// Throughput of the HPGL reader: a plot as gnuplot's hpgl terminal writes it (a frame, and
// three curves of 100,000 points, one "PA x,y;" line each, about 3.9 MB) translated to DXF
// through the translation driver, next to hp2xx drawing the same plot as DXF.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench_support.h"
#include "control/driver.h"
#include "session/session.h"

namespace {

constexpr int kCurves = 3;
constexpr int kPoints = 100000;
constexpr int kRuns = 5;

void Generate(const std::string& path) {
    std::FILE* f = orfiles::bench::CreateOrExit(path);
    std::fputs("\x1b.Y\n\x1b.I81;;17:\x1b.N;19:\x1b.M500:\nIN;\nSC0,10000,0,7500;\nSR0.200000,0.400000;\n"
               "PU;\nSP1;\nPU;PA195,7439;\nPD;PA195,120;\nPA9909,120;\nPA9909,7439;\nPA195,7439;\n",
               f);
    for (int c = 0; c < kCurves; ++c) {
        std::fprintf(f, "PU;\nSP%d;\nPU;PA9472,%d;\nLBcurve %d\x03\n", c + 2, 7250 - 150 * c, c + 1);
        for (int i = 0; i < kPoints; ++i) {
            const double t = static_cast<double>(i) / (kPoints - 1);
            const int x = 195 + static_cast<int>(std::lround(t * 9714));
            const int y = 3780 + static_cast<int>(std::lround(3600 * std::sin(20 * t * (c + 1) + c)));
            if (i == 0)
                std::fprintf(f, "PU;PA%d,%d;\nPD;PA%d,%d;\n", x, y, x, y);
            else
                std::fprintf(f, "PA%d,%d;\n", x, y);
        }
    }
    std::fputs("PU;\nSP0;\x1b.Z\n", f);
    std::fclose(f);
}

}  // namespace

int main(int argc, char** argv) {
    using namespace orfiles;
    const std::string dir = bench::DataDirectory(argc, argv);
    const std::string input = bench::Generated(dir + "/plot.hpgl", Generate);
    const std::string output = dir + "/plot-out.dxf";
    const double megabytes = bench::MegabytesOf(input);

    bench::QuietSession session;
    if (!session.Ready()) return 1;
    Session& s = *session;
    TranslationState& t = s.translation;
    t.InputFormat = format::Hpgl;
    t.OutputFormat = format::Dxf;
    t.InputFormatName = "HPGL";
    t.OutputFormatName = "DXF";
    t.TranslationTitle = "HPGL to DXF Translation";
    t.InputName = input;
    t.OutputName = output;
    bool ok = true;
    int16_t entities = 0;
    const double ours = bench::Best(kRuns, [&] {
        TranslateFile(s);
        entities = s.store.EntityCount;
        ok = ok && LastResult(s) == TranslationResult::Successful;
    });
    if (!ok) {
        std::printf("the plot was not translated\n");
        return 1;
    }
    std::printf("HPGL to DXF: %.1f MB, %d points, %d entities in %.1f ms\n", megabytes,
                kCurves * kPoints, entities, ours * 1e3);
    if (std::system("command -v hp2xx >/dev/null 2>&1") == 0) {
        const std::string command =
            "hp2xx -q -m dxf --truesize -f '" + dir + "/plot-hp2xx.dxf' '" + input + "' >/dev/null 2>&1";
        const double theirs = bench::Best(kRuns, [&] { (void)std::system(command.c_str()); });
        std::printf("hp2xx to DXF: %.1f ms (ours takes %.0f%% of it)\n", theirs * 1e3,
                    100.0 * ours / theirs);
    }
    return 0;
}
