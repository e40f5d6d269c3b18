#include "geometry/dimension_values.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace orfiles {

namespace {

constexpr int kMaxDecimals = 9;
constexpr int kMaxFractionPower = 7;

std::string Fixed(double v, int decimals) {
    char digits[400];
    const auto end =
        std::to_chars(digits, digits + sizeof digits, v, std::chars_format::fixed, decimals).ptr;
    return std::string(digits, end);
}

std::string Whole(double v) {
    return Fixed(std::floor(v), 0);
}

// The whole part (when not 0) and the rest as a reduced fraction of 2^power (when it is not
// 0); a rest that rounds up to a whole one carries over. carry says whether the whole part
// reached `limit`, which the caller carries further.
std::string WholeAndFraction(double v, int power, double limit, bool& carried) {
    const int64_t denominator = int64_t{1} << power;
    double whole = std::floor(v);
    int64_t numerator = std::llround((v - whole) * static_cast<double>(denominator));
    if (numerator >= denominator) {
        whole += 1.0;
        numerator = 0;
    }
    carried = limit > 0.0 && whole >= limit;
    if (carried) whole -= limit;
    int64_t d = denominator;
    while (numerator != 0 && numerator % 2 == 0) {
        numerator /= 2;
        d /= 2;
    }
    std::string text = whole > 0.0 ? Whole(whole) : std::string();
    if (numerator != 0) {
        if (!text.empty()) text += ' ';
        text += std::to_string(numerator) + "/" + std::to_string(d);
    }
    return text;
}

}  // namespace

std::string FormatDimensionValue(float value, int16_t format, int16_t decimals) {
    double v = std::fabs(double{value});
    if (!std::isfinite(v)) v = 0.0;
    const bool negative = value < 0.0f;
    const int places = std::clamp<int>(decimals, 0, kMaxDecimals);
    const int power = std::clamp<int>(decimals, 0, kMaxFractionPower);
    std::string text;
    if (format == 1) {
        text = Fixed(v, places);
    } else if (format == 2) {
        bool carried = false;
        text = WholeAndFraction(v, power, 0.0, carried);
    } else {
        double feet = std::floor(v / 12.0);
        const double inches = v - feet * 12.0;
        std::string inch;
        if (format == 3) {
            // Inches that round to 12 are one foot more.
            const double scale = std::pow(10.0, places);
            double rounded = std::nearbyint(inches * scale) / scale;
            if (rounded >= 12.0) {
                feet += 1.0;
                rounded = 0.0;
            }
            inch = rounded == 0.0 ? "0" : Fixed(rounded, places);
        } else {
            bool carried = false;
            inch = WholeAndFraction(inches, power, 12.0, carried);
            if (carried) feet += 1.0;
            if (inch.empty()) inch = "0";
        }
        if (feet > 0.0) text = Whole(feet) + "'";
        text += inch + "\"";
    }
    if (negative) text = "-" + text;
    if (text.empty() || text == "-") text = "0";
    return text;
}

DimensionStyle UnpackDimensionStyle(int16_t word) {
    DimensionStyle style;
    style.arrows = static_cast<int16_t>(word & 3);
    style.outside = (word & 4) != 0;
    style.format = static_cast<int16_t>((word >> 3) & 7);
    style.placement = static_cast<int16_t>((word >> 6) & 3);
    return style;
}

int16_t PackDimensionStyle(const DimensionStyle& style) {
    return static_cast<int16_t>((style.arrows & 3) | (style.outside ? 4 : 0) |
                                ((style.format & 7) << 3) | ((style.placement & 3) << 6));
}

}  // namespace orfiles
