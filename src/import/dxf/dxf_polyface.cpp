// Polyface meshes (POLYLINE flag 64): vertices that only give positions, then face records
// that name three or four of them; every face record becomes a face of its own. Taken as a
// plain polyline, the face records (which stand at 0, 0, 0) would draw strokes to the origin.
#include <array>
#include <cstdlib>
#include <vector>

#include "console/split_numbers.h"
#include "import/dxf/dxf_handlers.h"
#include "session/session.h"

namespace orfiles {

using namespace std::string_view_literals;

namespace {

constexpr int32_t kFaceRecord = 128;
constexpr int32_t kMeshVertex = 64;
constexpr size_t kMaxMeshVertices = 32767;  // what the 16-bit indices of a face can name

struct MeshVertex {
    float x = 0, y = 0, z = 0;
    int32_t flags = 0;
    std::array<int16_t, 4> index{};  // 16-bit, as the file holds them
};

void StoreFace(Session& s, const std::vector<std::array<float, 3>>& positions,
               const MeshVertex& face) {
    EntityRecord& r = s.rec;
    int n = 0;
    for (int16_t i : face.index) {
        const auto k = static_cast<size_t>(std::abs(int32_t{i}));  // negative: an edge not shown
        if (k == 0 || k > positions.size()) continue;
        ++n;
        r.PointX[static_cast<size_t>(n)] = positions[k - 1][0];
        r.PointY[static_cast<size_t>(n)] = positions[k - 1][1];
        r.PointZ[static_cast<size_t>(n)] = positions[k - 1][2];
    }
    if (n < 3) return;
    r.PointX[static_cast<size_t>(n + 1)] = r.PointX[1];
    r.PointY[static_cast<size_t>(n + 1)] = r.PointY[1];
    r.PointZ[static_cast<size_t>(n + 1)] = r.PointZ[1];
    r.PointCount = static_cast<int16_t>(n + 1);
    StoreEntity(s, kind::Face);
}

}  // namespace

void ReadPolyfaceMesh(Session& s) {
    DxfReaderState& d = s.dxf;
    std::vector<std::array<float, 3>> positions;
    MeshVertex v;
    bool inVertex = false;
    auto finishVertex = [&] {
        if (!inVertex) return;
        inVertex = false;
        if ((v.flags & kFaceRecord) != 0 && (v.flags & kMeshVertex) == 0) {
            StoreFace(s, positions, v);
        } else if (positions.size() < kMaxMeshVertices) {
            positions.push_back({v.x, v.y, v.z});
        }
    };
    // The polyline's header ended on the first "0"/"VERTEX".
    inVertex = GroupIs(s, 0, "VERTEX");
    ReadGroup(s);
    while (d.GroupCode >= 0 && !s.store.StoreFull &&
           (d.GroupCode > 0 || d.GroupText == "VERTEX"sv)) {
        if (d.GroupCode == 0) {
            finishVertex();
            v = MeshVertex{};
            inVertex = true;
        } else {
            const float value = GroupValue(s);
            switch (d.GroupCode) {
                case 10:
                    v.x = value;
                    break;
                case 20:
                    v.y = value;
                    break;
                case 30:
                    v.z = value;
                    break;
                case 70:
                    v.flags = RoundToInt32(value);
                    break;
                case 71:
                case 72:
                case 73:
                case 74:
                    v.index[static_cast<size_t>(d.GroupCode - 71)] = RoundToInt16(value);
                    break;
                case 6:
                case 8:
                case 62:
                    TakeCommonGroup(s);
                    break;
                default:
                    break;
            }
        }
        ReadGroup(s);
    }
    finishVertex();
    if (GroupIs(s, 0, "SEQEND")) {
        ReadGroup(s);
        while (d.GroupCode > 0) ReadGroup(s);
    }
}

}  // namespace orfiles
