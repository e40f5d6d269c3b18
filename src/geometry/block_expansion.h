// The expansion of block inserts that the DXF and IGES readers share: after a file has been
// read, the members of every inserted block (stored on hidden layer 20 + k for block k) are
// stored again, moved by the insert's extrusion, position, rotation, array and scales, and by
// the inserts that place the block in turn.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace orfiles {

struct Session;

constexpr int kBlockLimit = 194;      // block definitions; block k is on layer 20 + k
constexpr int kBlockHiddenLayer = 20;  // first layer of the block definitions

// What the insert that places a member gives it.
struct InsertStyle {
    int16_t layer = 0;
    int16_t color = 0;
    int16_t lineType = 0;
};

// The blocks of one file and how their members take their layer, colour and line type.
struct BlockDefinitions {
    int16_t count = 0;
    const std::string* names = nullptr;                // count entries
    const std::array<float, 3>* bases = nullptr;       // count entries
    size_t nameCut = 15;                               // characters of an insert's name that count
    // Settles the layer, colour and line type of a member (or nested insert) just loaded into
    // the current record; memberLayer is the member's LineTypeScale field.
    void (*styleMember)(Session& s, const void* context, float memberLayer,
                        const InsertStyle& insert) = nullptr;
    const void* context = nullptr;
    float copyLineTypeScale = 1.0f;  // the LineTypeScale of every stored copy
};

// Expands every BlockInsert below the hidden layers; Status 27 when the store filled or Esc.
void ExpandBlockInserts(Session& s, const BlockDefinitions& blocks);

}  // namespace orfiles
