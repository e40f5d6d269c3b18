// Layers, colours and line types: the LAYER entries of the TABLES section and the group 8,
// 62 and 6 values of the entities.
#include <cmath>

#include "console/split_numbers.h"
#include "import/dxf/dxf_handlers.h"
#include "session/session.h"
#include "store/colour_maps.h"
#include "store/dxf_line_types.h"

namespace orfiles {

void ColorFromDxf(Session& s, float value) {
    // BYLAYER (256) and BYBLOCK (0) give 0; colours above 15 wrap.
    const int32_t c = RoundToInt32(std::fabs(value)) & 15;
    s.rec.Color = c == 0 ? int16_t{0} : DxfColorMap[static_cast<size_t>(c - 1)];
}

void LineTypeFromDxf(std::string_view name, int16_t& lineType) {
    for (size_t i = 1; i < DxfLineTypeNames.size(); ++i) {
        if (name == DxfLineTypeNames[i]) {
            lineType = static_cast<int16_t>(i);
            return;
        }
    }
}

void LayerFromDxf(Session& s, std::string_view name) {
    DxfReaderState& d = s.dxf;
    EntityRecord& r = s.rec;
    name = name.substr(0, kDxfLayerNameCut);
    int index = -1;
    for (int i = 0; i < d.LayerCount; ++i) {
        if (s.store.LayerNames[static_cast<size_t>(i)] == name) {
            index = i;
            break;
        }
    }
    int16_t n = 0;
    if (index < 0) {
        // Not in the table: layer 0, or inside a block the member's layer 0 (the member
        // stays on the block's hidden layer).
        r.Color = 1;
        r.LineType = 0;
    } else {
        r.Color = d.LayerColors[static_cast<size_t>(index)];
        r.LineType = d.LayerLineTypes[static_cast<size_t>(index)];
        n = static_cast<int16_t>(index);
        // A layer named with the word LAYER and a number is that layer.
        if (name.find("LAYER") != std::string_view::npos && name.size() > 5) {
            int16_t number = 0;
            if (ParseDxfInteger(name.substr(5), number)) n = number;
        }
    }
    if (d.InBlocks)
        r.LineTypeScale = n;  // the member's own layer, for the expansion
    else
        r.Layer = n < kDxfHiddenLayer ? n : int16_t{0};
}

void ReadLayerEntry(Session& s) {
    DxfReaderState& d = s.dxf;
    EntityRecord& r = s.rec;
    r.Color = 1;
    int16_t lineType = 0;
    std::string entryName;
    ReadGroup(s);
    while (d.GroupCode > 0) {
        switch (d.GroupCode) {
            case 2:
                entryName = d.GroupText;
                break;
            case 6:
                LineTypeFromDxf(d.GroupText, lineType);
                break;
            case 62:
                ColorFromDxf(s, GroupValue(s));
                break;
            default:
                break;
        }
        ReadGroup(s);
    }
    if (d.LayerCount >= kDxfLayerLimit) return;  // a full table drops further entries
    if (lineType < 0 || lineType > 8) lineType = 0;
    const auto i = static_cast<size_t>(d.LayerCount);
    s.store.LayerNames[i] = entryName.substr(0, kDxfLayerNameCut);
    d.LayerColors[i] = static_cast<uint8_t>(r.Color);
    d.LayerLineTypes[i] = static_cast<int8_t>(lineType);
    ++d.LayerCount;
}

}  // namespace orfiles
