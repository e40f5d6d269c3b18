// Throughput of the IGES reader and writer on a drawing of many small edges as a CAD kernel
// writes it: a grid of unit lines with a circle in every tenth cell, each circle placed by its
// own matrix. An IGES file given as the argument after the directory is used instead.
#include <cstdio>
#include <filesystem>
#include <string>

#include "bench_support.h"
#include "control/driver.h"
#include "session/session.h"

namespace {

constexpr int kCells = 95;
constexpr int kRuns = 5;

struct Writer {
    int d = 0, p = 0;
    std::string directory, parameters;
    void Entity(int type, int matrix, const std::string& data) {
        char rec[128];
        const int firstP = p + 1;
        std::string rest = data;
        while (!rest.empty()) {
            const std::string part = rest.substr(0, 64);
            rest.erase(0, 64);
            std::snprintf(rec, sizeof rec, "%-64s%8dP%07d\n", part.c_str(), d + 1, ++p);
            parameters += rec;
        }
        std::snprintf(rec, sizeof rec, "%8d%8d%8d%8d%8d%8d%8d%8d%8sD%07d\n", type, firstP, 0, 0, 0, 0,
                      matrix, 0, "00010000", ++d);
        directory += rec;
        std::snprintf(rec, sizeof rec, "%8d%8d%8d%8d%8d%24s%8dD%07d\n", type, 0, 0, p - firstP + 1, 0, "", 0, ++d);
        directory += rec;
    }
};

void Generate(const std::string& path) {
    std::FILE* f = orfiles::bench::CreateOrExit(path);
    Writer w;
    char data[256];
    for (int i = 0; i <= kCells; ++i)
        for (int j = 0; j < kCells; ++j) {
            std::snprintf(data, sizeof data, "110,%d.,%d.,0.,%d.,%d.,0.;", i, j, i, j + 1);
            w.Entity(110, 0, data);
            std::snprintf(data, sizeof data, "110,%d.,%d.,0.,%d.,%d.,0.;", j, i, j + 1, i);
            w.Entity(110, 0, data);
        }
    for (int i = 0; i < kCells; i += 10)
        for (int j = 0; j < kCells; j += 10) {
            std::snprintf(data, sizeof data, "124,1.,0.,0.,%d.5,0.,1.,0.,%d.5,0.,0.,1.,0.;", i, j);
            w.Entity(124, 0, data);
            w.Entity(100, w.d - 1, "100,0.,0.,0.,0.4,0.,0.4,0.;");
        }
    std::fprintf(f, "%-72sS%07d\n", "a grid of edges", 1);
    std::fprintf(f, "%-72sG%07d\n", "1H,,1H;,4HGRID,8Hgrid.igs,4HGRID,3H1.0,32,308,15,308,15,4HGRID,", 1);
    std::fprintf(f, "%-72sG%07d\n", "1.,2,2HMM,1,0.01,15H20260101.000000,1E-07,100.,4Hroot,,11,0,15H20260101.000000;", 2);
    std::fputs(w.directory.c_str(), f);
    std::fputs(w.parameters.c_str(), f);
    std::fprintf(f, "S%07dG%07dD%07dP%07d%40sT%07d\n", 1, 2, w.d, w.p, "", 1);
    std::fclose(f);
}

}  // namespace

int main(int argc, char** argv) {
    using namespace orfiles;
    const std::string dir = bench::DataDirectory(argc, argv);
    std::string input = dir + "/grid.igs";
    if (argc > 2) input = argv[2];
    else if (!std::filesystem::exists(input)) Generate(input);
    const std::string native = dir + "/grid.qf2", output = dir + "/grid-out.igs";
    const double megabytes = bench::MegabytesOf(input);

    bench::QuietSession session;
    if (!session.Ready()) return 1;
    Session& s = *session;
    TranslationState& t = s.translation;
    t.TranslationTitle = "IGES Translation";
    t.IgesLineEnd = true;
    bool ok = true;
    auto translate = [&](int16_t from, int16_t to, const std::string& in, const std::string& out) {
        t.InputFormat = from;
        t.OutputFormat = to;
        t.InputName = in;
        t.OutputName = out;
        TranslateFile(s);
        ok = ok && LastResult(s) == TranslationResult::Successful;
    };
    const double read =
        bench::Best(kRuns, [&] { translate(format::Iges, format::Quillform2D, input, native); });
    const int entities = s.store.EntityCount;
    const double write =
        bench::Best(kRuns, [&] { translate(format::Quillform2D, format::Iges, native, output); });
    if (!ok) {
        std::printf("the drawing was not translated\n");
        return 1;
    }
    std::printf("IGES to Quillform 2-D: %.1f MB in %.1f ms (%d entities after joining); "
                "Quillform 2-D to IGES: %.1f ms (%.1f MB)\n",
                megabytes, read * 1e3, entities, write * 1e3,
                bench::MegabytesOf(output));
    return 0;
}
