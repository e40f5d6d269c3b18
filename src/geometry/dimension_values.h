// The text of a measured dimension value, and the style word dimensions are drawn in.
#pragma once

#include <cstdint>
#include <string>

namespace orfiles {

// Format 1 decimal, 2 whole and fraction, 3 feet and decimal inches, any other feet, whole
// inches and fraction; decimals is the number of decimals (formats 1 and 3) or the power of
// two of the fraction's denominator (formats 2 and 4).
std::string FormatDimensionValue(float value, int16_t format, int16_t decimals);

struct DimensionStyle {
    int16_t arrows = 0;     // the arrow mark is this + 1
    bool outside = false;   // arrows may go outside the extension lines
    int16_t format = 1;
    int16_t placement = 0;  // 0..3
};

DimensionStyle UnpackDimensionStyle(int16_t word);
int16_t PackDimensionStyle(const DimensionStyle& style);

}  // namespace orfiles
