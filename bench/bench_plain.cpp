// Throughput of the GEM and RIB writers and of the XY-coordinate reader: 300,000 points of
// polylines to GEM, a mesh of 100,000 quadrilaterals to RIB, and a 10 MB coordinate file read.
#include <cmath>
#include <cstdio>
#include <string>

#include "bench_support.h"
#include "control/formats.h"
#include "export/gem/gem_writer.h"
#include "export/rib/rib_writer.h"
#include "import/text/text_reader.h"
#include "session/session.h"

namespace {

using namespace orfiles;

constexpr int kRuns = 3;

void Prepare(Session& s, int16_t output) {
    ResetStore(s);
    s.translation.OutputFormat = output;
    s.exportState.emitters = EmittersFor(output);
    s.exportState.WriteStatus = 0;
}

bool WriteWith(Session& s, const std::string& path, void (*writer)(Session&)) {
    int16_t error = 0;
    CreateFile(s.files, path, 0, s.translation.OutputHandle, error);
    if (error != 0) return false;
    writer(s);
    FlushFile(s.files, s.translation.OutputHandle, error);
    CloseFile(s.files, s.translation.OutputHandle);
    return error == 0 && s.exportState.WriteStatus == 0 && s.Status != 27;
}

// 1,500 polylines of 200 points.
void StorePolylines(Session& s) {
    EntityRecord& r = s.rec;
    for (int e = 0; e < 1500; ++e) {
        r.Color = static_cast<int16_t>(e % 15 + 1);
        r.PointCount = 200;
        for (int i = 1; i <= 200; ++i) {
            r.PointX[i] = static_cast<float>(i * 5);
            r.PointY[i] = static_cast<float>(e) + 0.5f * std::sin(0.1f * static_cast<float>(i));
            r.PointZ[i] = 0.0f;
        }
        StoreEntity(s, kind::Line);
    }
    TranslationState& t = s.translation;
    t.ExtentMinX = 0;
    t.ExtentMinY = -1;
    t.ExtentMaxX = 1000;
    t.ExtentMaxY = 1501;
}

// Two groups of 255 rows of 200 points: 2 x 254 x 199 = 101,092 cells.
void StoreMesh(Session& s) {
    EntityRecord& r = s.rec;
    for (int g = 0; g < 2; ++g) {
        r.Color = 3;
        r.PointCount = 255;
        StoreEntity(s, kind::GroupHeader);
        for (int row = 0; row < 255; ++row) {
            r.PointCount = 200;
            for (int k = 1; k <= 200; ++k) {
                r.PointX[k] = static_cast<float>(k) * 0.25f;
                r.PointY[k] = static_cast<float>(row) * 0.25f + static_cast<float>(g) * 100.0f;
                r.PointZ[k] = std::sin(0.05f * static_cast<float>(k * row));
            }
            StoreEntity(s, kind::GroupMember);
        }
    }
}

void GenerateXy(const std::string& path) {
    std::FILE* f = bench::CreateOrExit(path);
    long bytes = 0;
    for (int i = 0; bytes < 10 * 1000 * 1000; ++i) {
        bytes += std::fprintf(f, "%.4f\t%.4f %.3f\n", i * 0.001, std::sin(i * 0.01) * 100.0,
                              std::cos(i * 0.02));
        if (i % 1000 == 999) bytes += std::fprintf(f, "\n");
    }
    std::fclose(f);
}

}  // namespace

int main(int argc, char** argv) {
    const std::string dir = bench::DataDirectory(argc, argv);
    bench::QuietSession session;
    if (!session.Ready()) return 1;
    Session& s = *session;
    bool ok = true;

    Prepare(s, format::Gem);
    StorePolylines(s);
    const double gem =
        bench::Best(kRuns, [&] { ok = WriteWith(s, dir + "/points.gem", WriteGem) && ok; });

    Prepare(s, format::RenderMan);
    s.translation.ThreeD = true;
    StoreMesh(s);
    const double rib =
        bench::Best(kRuns, [&] { ok = WriteWith(s, dir + "/mesh.rib", WriteRib) && ok; });

    const std::string xy = bench::Generated(dir + "/points.xy", GenerateXy);
    const double megabytes = bench::MegabytesOf(xy);
    int32_t points = 0;
    const double read = bench::Best(kRuns, [&] {
        ResetStore(s);
        int16_t error = 0;
        OpenFile(s.files, xy, 0, s.translation.InputHandle, error);
        ReadXyFile(s, 1, 2.0f);
        CloseFile(s.files, s.translation.InputHandle);
        points = s.store.NextPoint;
        ok = ok && !s.store.StoreFull && s.store.EntityCount > 0;
    });
    if (!ok) {
        std::printf("a pass did not complete\n");
        return 1;
    }
    std::printf("GEM: 300,000 points in %.1f ms\n", gem * 1e3);
    std::printf("RIB: 101,092 quadrilaterals in %.1f ms (%.1f MB)\n", rib * 1e3,
                bench::MegabytesOf(dir + "/mesh.rib"));
    std::printf("XY: %.1f MB, %d points read in %.1f ms = %.0f MB/s\n", megabytes, points,
                read * 1e3, megabytes / read);
    return 0;
}
