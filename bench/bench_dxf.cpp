// Throughput of the DXF reader: a drawing of 20,000 LINE entities read and written again as
// DXF through the translation driver, next to a plain read of the same file.
#include <cstdio>
#include <string>

#include "bench_support.h"
#include "control/driver.h"
#include "import/dxf/dxf_reader.h"
#include "session/session.h"

namespace {

constexpr int kLines = 20000;
constexpr int kRuns = 5;

// A deterministic drawing as a program of today writes it: handles, a layer, a colour and
// four-decimal coordinates, CR LF line ends.
void Generate(const std::string& path) {
    std::FILE* f = orfiles::bench::CreateOrExit(path);
    std::fputs(
        "  0\r\nSECTION\r\n  2\r\nTABLES\r\n  0\r\nTABLE\r\n  2\r\nLAYER\r\n 70\r\n1\r\n"
        "  0\r\nLAYER\r\n  2\r\nWALLS-A\r\n 70\r\n0\r\n 62\r\n5\r\n  6\r\nCONTINUOUS\r\n"
        "  0\r\nENDTAB\r\n  0\r\nENDSEC\r\n  0\r\nSECTION\r\n  2\r\nENTITIES\r\n",
        f);
    uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 4) % 1000000000u;
    };
    for (int e = 0; e < kLines; ++e) {
        const double x1 = next() / 1e4, y1 = next() / 1e4, x2 = next() / 1e4, y2 = next() / 1e4;
        std::fprintf(f,
                     "  0\r\nLINE\r\n  5\r\n%X\r\n  8\r\nWALLS-A\r\n 62\r\n%d\r\n 10\r\n%.4f\r\n"
                     " 20\r\n%.4f\r\n 30\r\n0.0\r\n 11\r\n%.4f\r\n 21\r\n%.4f\r\n 31\r\n0.0\r\n",
                     0x100 + e, 1 + e % 15, x1, y1, x2, y2);
    }
    std::fputs("  0\r\nENDSEC\r\n  0\r\nEOF\r\n", f);
    std::fclose(f);
}

}  // namespace

int main(int argc, char** argv) {
    using namespace orfiles;
    const std::string dir = bench::DataDirectory(argc, argv);
    const std::string input = bench::Generated(dir + "/lines.dxf", Generate);
    const std::string output = dir + "/lines-out.dxf";
    const double megabytes = bench::MegabytesOf(input);

    bench::QuietSession session;
    if (!session.Ready()) return 1;
    Session& s = *session;
    TranslationState& t = s.translation;
    t.InputFormat = 5;
    t.OutputFormat = 5;
    t.InputFormatName = t.OutputFormatName = "DXF";
    t.TranslationTitle = "DXF to DXF Translation";
    t.InputName = input;
    t.OutputName = output;

    bool ok = true;
    const double both = bench::Best(kRuns, [&] {
        TranslateFile(s);
        ok = ok && LastResult(s) == TranslationResult::Successful && s.store.EntityCount == kLines;
    });
    const double read = bench::Best(kRuns, [&] {
        ResetStore(s);
        ResetDxfReader(s);
        int16_t error = 0;
        OpenFile(s.files, input, 0, t.InputHandle, error);
        ReadDxfFile(s);
        CloseFile(s.files, t.InputHandle);
        t.InputHandle = 0;
        ok = ok && s.store.EntityCount == kLines;
    });
    if (!ok) {
        std::printf("the drawing was not read whole\n");
        return 1;
    }
    std::printf("DXF to DXF: %.1f MB, %d lines in %.1f ms (plain read %.1f ms = %.0f MB/s)\n",
                megabytes, kLines, both * 1e3, read * 1e3, megabytes / read);
    return 0;
}
