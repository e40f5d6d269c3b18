// DXF block inserts expanded through the shared block expansion: a member on the first layer
// of the layer table takes the insert's layer and colour, any other member its own layer's.
#include "console/split_numbers.h"
#include "geometry/block_expansion.h"
#include "import/dxf/dxf_handlers.h"
#include "session/session.h"

namespace orfiles {

namespace {

void StyleDxfMember(Session& s, const void*, float memberLayer, const InsertStyle& insert) {
    EntityRecord& r = s.rec;
    if (memberLayer == 0.0f) {
        r.Layer = insert.layer;
        r.Color = insert.color;
        return;
    }
    const int16_t index = static_cast<int16_t>(RoundToInt32(memberLayer) & 0xFF);
    r.Color = s.dxf.LayerColors[static_cast<size_t>(index)];
    r.LineType = s.dxf.LayerLineTypes[static_cast<size_t>(index)];
    // As for entities outside blocks: layers from the 20th on are layer 0, not hidden ones.
    r.Layer = index < 20 ? index : int16_t{0};
}

}  // namespace

void ExpandInserts(Session& s) {
    const DxfReaderState& d = s.dxf;
    BlockDefinitions blocks;
    blocks.count = d.BlockCount;
    blocks.names = d.BlockNames.data();
    blocks.bases = d.BlockBase.data();
    blocks.nameCut = kDxfBlockNameLength;
    blocks.styleMember = StyleDxfMember;
    blocks.copyLineTypeScale = d.HeaderLineTypeScale;
    ExpandBlockInserts(s, blocks);
}

}  // namespace orfiles
