// What the GEM writer keeps while it writes one metafile: the device mapping, the attributes
// last written and the words not yet handed to the file.
#pragma once

#include <cstdint>
#include <string>

namespace orfiles {

struct GemWriterState {
    double scale = 1.0;  // device units per drawing unit
    double top = 0.0;    // device y of the drawing's lowest y
    double minX = 0.0, minY = 0.0;
    int16_t lastColor = 0;
    int16_t lastStyle = -1;
    float lastWidth = 0.0f;
    int16_t lastTextColor = -1;
    int16_t lastRotation = 0;
    std::string pending;  // little-endian words
};

}  // namespace orfiles
