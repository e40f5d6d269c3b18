// Drawings written by ezdxf (Debian's python3-ezdxf), read by our reader and compared with
// what ezdxf itself sees in them: every segment, arc, circle, text, face and mesh row, block
// inserts expanded. Skipped where ezdxf cannot be imported.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "control/driver.h"
#include "import/dxf_test_support.h"

namespace orfiles {
namespace {

using test::ReadFile;
using test::StoredEntity;
using test::TempDir;
using test::TestSession;

constexpr char kPython[] = "/usr/bin/python3";
constexpr double kTolerance = 2e-3;

std::string Script() {
    return std::string(ORFILES_TEST_FIXTURES) + "/../import/ezdxf_drawings.py";
}

bool EzdxfAvailable() {
    return std::system((std::string(kPython) + " -c 'import ezdxf' >/dev/null 2>&1").c_str()) == 0;
}

bool RunScript(const std::string& action, const std::string& a, const std::string& b) {
    const std::string command =
        std::string(kPython) + " " + Script() + " " + action + " '" + a + "' '" + b + "'";
    return std::system(command.c_str()) == 0;
}

struct Primitive {
    std::string type;
    std::vector<double> values;
    std::string text;
};

std::string Describe(const Primitive& p) {
    std::ostringstream out;
    out << p.type;
    for (double v : p.values) out << " " << v;
    if (!p.text.empty()) out << " \"" << p.text << "\"";
    return out.str();
}

std::vector<Primitive> ParsePrimitives(const std::string& text) {
    std::vector<Primitive> all;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        Primitive p;
        words >> p.type;
        const int numbers = p.type == "TEXT" ? 3 : 1 << 20;
        double v;
        for (int i = 0; i < numbers && words >> v; ++i) p.values.push_back(v);
        if (p.type == "TEXT") {
            std::getline(words, p.text);
            if (!p.text.empty() && p.text[0] == ' ') p.text.erase(0, 1);
        }
        all.push_back(p);
    }
    return all;
}

void Append(std::vector<double>& v, const std::array<float, 3>& p) {
    v.insert(v.end(), p.begin(), p.end());
}

bool SamePoint(const std::array<float, 3>& a, const std::array<float, 3>& b) {
    return a == b;
}

// Our store in the same terms. Group members are mesh rows: a row closed in N ends with its
// first point again and a mesh open in M repeats its first row; both are left out.
std::vector<Primitive> OurPrimitives(const std::vector<StoredEntity>& kept) {
    std::vector<Primitive> all;
    for (size_t i = 0; i < kept.size(); ++i) {
        const StoredEntity& e = kept[i];
        const auto& p = e.points;
        switch (e.kind) {
            case kind::Line:
                for (size_t k = 0; k + 1 < p.size(); ++k) {
                    Primitive seg{"SEG", {}, {}};
                    Append(seg.values, p[k]);
                    Append(seg.values, p[k + 1]);
                    all.push_back(seg);
                }
                break;
            case kind::CircleArc: {
                const double r =
                    std::hypot(p[1][0] - p[0][0], p[1][1] - p[0][1], p[1][2] - p[0][2]);
                Primitive arc{SamePoint(p[1], p[2]) ? "CIRCLE" : "ARC", {}, {}};
                Append(arc.values, p[0]);
                arc.values.push_back(r);
                if (arc.type == "ARC") {
                    Append(arc.values, p[1]);
                    Append(arc.values, p[2]);
                }
                all.push_back(arc);
                break;
            }
            case kind::Text: {
                Primitive text{"TEXT", {}, e.text};
                Append(text.values, p[0]);
                all.push_back(text);
                break;
            }
            case kind::Face: {
                Primitive face{"FACE", {}, {}};
                // Closed: the last point repeats the first; a triangle repeats it once more.
                for (size_t k = 0; k < 4; ++k) Append(face.values, p[std::min(k, p.size() - 2)]);
                all.push_back(face);
                break;
            }
            case kind::GroupHeader: {
                const size_t first = i + 1;
                size_t last = std::min(kept.size(), first + static_cast<size_t>(e.count));
                if (last - first > 1 && kept[last - 1].points == kept[first].points) --last;
                for (size_t m = first; m < last; ++m) {
                    auto row = kept[m].points;
                    if (row.size() > 1 && row.back() == row.front()) row.pop_back();
                    Primitive r{"ROW", {}, {}};
                    for (const auto& q : row) Append(r.values, q);
                    all.push_back(r);
                }
                i = last - 1 + (last < first + static_cast<size_t>(e.count) ? 1 : 0);
                break;
            }
            default: {
                Primitive other{"KIND" + std::to_string(e.kind), {}, {}};
                all.push_back(other);
                break;
            }
        }
    }
    return all;
}

bool Matches(const Primitive& a, const Primitive& b) {
    if (a.type != b.type || a.text != b.text || a.values.size() != b.values.size()) return false;
    for (size_t i = 0; i < a.values.size(); ++i)
        if (std::fabs(a.values[i] - b.values[i]) >
            kTolerance * std::max(1.0, std::fabs(b.values[i])))
            return false;
    return true;
}

// Every expected primitive matched by a primitive of ours, one to one.
void ExpectSamePrimitives(std::vector<Primitive> ours, const std::vector<Primitive>& expected) {
    EXPECT_EQ(ours.size(), expected.size());
    for (const Primitive& e : expected) {
        const auto found = std::find_if(ours.begin(), ours.end(),
                                        [&](const Primitive& o) { return Matches(o, e); });
        if (found == ours.end()) {
            ADD_FAILURE() << "not read: " << Describe(e);
            continue;
        }
        ours.erase(found);
    }
    for (const Primitive& o : ours) ADD_FAILURE() << "not in the drawing: " << Describe(o);
}

class DxfReadEzdxf : public ::testing::TestWithParam<const char*> {
  protected:
    void SetUp() override {
        if (!EzdxfAvailable()) GTEST_SKIP() << "ezdxf cannot be imported by " << kPython;
    }
};

TEST_P(DxfReadEzdxf, ReadsWhatEzdxfSees) {
    TempDir dir;
    const std::string drawing = dir / "drawing.dxf";
    const std::string expected = dir / "expected.txt";
    ASSERT_TRUE(RunScript("write", GetParam(), drawing));
    ASSERT_TRUE(RunScript("dump", drawing, expected));
    TestSession s;
    test::ReadDxf(*s, ReadFile(drawing));
    EXPECT_FALSE(s->store.StoreFull);
    EXPECT_EQ(s.Screen().find("Error in DXF file"), std::string::npos) << s.Screen();
    ExpectSamePrimitives(OurPrimitives(test::KeptEntities(*s)),
                         ParsePrimitives(ReadFile(expected)));
}

// Read and written again by our DXF writer as a 3-D drawing (the driver turns z round and the
// writer turns it back): ezdxf sees the same primitives in both files. The meshes drawing is
// left out: the writer gives meshes their repeated row and closing points as they are
// stored, and writes triangles as closed polylines.
using DxfReadEzdxfRoundTrip = DxfReadEzdxf;

TEST_P(DxfReadEzdxfRoundTrip, WrittenBackAsDxf) {
    TempDir dir;
    const std::string drawing = dir / "drawing.dxf";
    const std::string written = dir / "written.dxf";
    ASSERT_TRUE(RunScript("write", GetParam(), drawing));
    TestSession s;
    TranslationState& t = s->translation;
    t.InputFormat = 5;
    t.OutputFormat = 5;
    t.ThreeD = true;
    t.InputName = drawing;
    t.OutputName = written;
    TranslateFile(*s);
    EXPECT_EQ(LastResult(*s), TranslationResult::Successful) << s.Screen();
    const std::string expected = dir / "expected.txt";
    const std::string seen = dir / "seen.txt";
    ASSERT_TRUE(RunScript("dump", drawing, expected));
    ASSERT_TRUE(RunScript("dump", written, seen));
    ExpectSamePrimitives(ParsePrimitives(ReadFile(seen)), ParsePrimitives(ReadFile(expected)));
}

INSTANTIATE_TEST_SUITE_P(DxfReadDrawings, DxfReadEzdxf,
                         ::testing::Values("basic", "polylines", "meshes", "blocks", "modern"));
INSTANTIATE_TEST_SUITE_P(DxfReadDrawings, DxfReadEzdxfRoundTrip,
                         ::testing::Values("basic", "polylines", "blocks", "modern"));

}  // namespace
}  // namespace orfiles
