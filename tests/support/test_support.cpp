#include "support/test_support.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace orfiles::test {

TestSession::TestSession(int emsPages) {
    session = std::make_unique<Session>(console, emsPages);
    if (!RunMemoryBudget(*session)) throw std::runtime_error("memory budget failed");
}

std::string TestSession::Screen() const {
    std::string out;
    for (int r = 0; r < kScreenRows; ++r) {
        std::string row = RowText(session->console.screen, r);
        row.erase(row.find_last_not_of(' ') + 1);
        out += row + "\n";
    }
    return out;
}

TempDir::TempDir() {
    std::string templ = (std::filesystem::temp_directory_path() / "orfiles-test-XXXXXX").string();
    if (mkdtemp(templ.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = templ;
}

TempDir::~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream f(path, std::ios::binary);
    f << bytes;
}

std::string ReadFile(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::ostringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

void StoreSimple(Session& s, int16_t kindCode, int points, float base) {
    s.rec.PointCount = static_cast<int16_t>(points);
    for (int i = 1; i <= points && i <= kMaxPoints; ++i) {
        s.rec.PointX[i] = base + static_cast<float>(i);
        s.rec.PointY[i] = base + static_cast<float>(2 * i);
        s.rec.PointZ[i] = base + static_cast<float>(3 * i);
    }
    StoreEntity(s, kindCode);
}

}  // namespace orfiles::test
