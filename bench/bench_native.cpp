// Throughput of a native drawing translated to another native format, end to end through the
// convert command, with the drawing filling the default store.
#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>
#include <cstdlib>
#include <algorithm>

#include "control/convert.h"

namespace {

constexpr int kEntities = 30169;  // the default store's entity capacity
constexpr int kPointsPerEntity = 90;  // 2,715,210 points of the 2,724,539 the store holds

// A deterministic drawing of polylines with four-decimal coordinates.
void Generate(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        std::perror(path.c_str());
        std::exit(2);
    }
    std::fprintf(f, "0.0000 0.0000 1000.0000 1000.0000 0\r\n40 1 0 0 0 0\r\n1.00000 16 1\r\n");
    uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return seed >> 8;
    };
    for (int e = 0; e < kEntities; ++e) {
        std::fprintf(f, "1 %d 1.0000 0.0000 %d %d 0\r\n", kPointsPerEntity, e % 9, 1 + e % 15);
        for (int p = 0; p < kPointsPerEntity; ++p) {
            const double x = (next() % 10000000) / 10000.0;
            const double y = (next() % 10000000) / 10000.0 - 500.0;
            std::fprintf(f, "%.4f %.4f\r\n", x, y);
        }
    }
    std::fputc(26, f);
    std::fclose(f);
}

// The best of three translations of the input to the given output format, in seconds.
double BestOf(const std::string& input, const char* to, const std::string& output) {
    double best = 1e9;
    for (int run = 0; run < 3; ++run) {
        std::vector<std::string> args = {"--from", "odw", "--to", to, "--force",
                                         input,    "-o",  output};
        std::vector<char*> argv2;
        for (auto& a : args) argv2.push_back(a.data());
        std::freopen("/dev/null", "w", stderr);
        const auto start = std::chrono::steady_clock::now();
        const int status = orfiles::RunConvert(static_cast<int>(argv2.size()), argv2.data());
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (status != 0) {
            std::printf("translation to %s failed with status %d\n", to, status);
            std::exit(1);
        }
        best = std::min(best, seconds);
    }
    return best;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string dir = argc > 1 ? argv[1] : "bench-data";
    std::filesystem::create_directories(dir);
    const std::string input = dir + "/full.odw";
    const std::string output = dir + "/full.qf2";
    if (!std::filesystem::exists(input)) Generate(input);
    const double megabytes = static_cast<double>(std::filesystem::file_size(input)) / 1e6;

    const double nativeSeconds = BestOf(input, "qf2", output);
    std::printf("native to native: %.1f MB in %.3f s = %.0f MB/s (%d entities, %d points)\n",
                megabytes, nativeSeconds, megabytes / nativeSeconds, kEntities,
                kEntities * kPointsPerEntity);
    const std::string dxf = dir + "/full.dxf";
    const double dxfSeconds = BestOf(input, "dxf", dxf);
    std::printf("native to DXF: %.1f MB in %.3f s = %.0f MB/s of input (%.1f MB written)\n",
                megabytes, dxfSeconds, megabytes / dxfSeconds,
                static_cast<double>(std::filesystem::file_size(dxf)) / 1e6);
    return 0;
}
