// What the CADMAN writer keeps while it writes one file.
#pragma once

#include <cstdint>

namespace orfiles {

struct CadmanState {
    // Drawing coordinates to plot-area units, fixed by the header.
    float CadmanScale = 1.0f, CadmanOffsetX = 0.0f, CadmanOffsetY = 0.0f;
    int16_t CadmanColor = 0;  // the colour of the last colour record
};

}  // namespace orfiles
