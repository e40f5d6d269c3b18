// What the PostScript writer keeps from one entity to the next: the page mapping and the line
// width and dash last written.
#pragma once

#include <cstdint>

namespace orfiles {

struct PostScriptState {
    double PageScale = 1.0;
    double PageOffsetX = 0.0, PageOffsetY = 0.0;
    float PsLineWidth = 0.0f;
    int16_t PsDashType = -1;
    float dashScale = 0.0f;  // the pattern scale last written
    float dashPhase = 0.0f;
    int16_t dashIndex = 0;
};

}  // namespace orfiles
