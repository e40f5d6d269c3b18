// Encoded polylines (PE): coordinates packed as base-64 or base-32 digits, least significant
// first, with flags for a pen-up move, an absolute pair, fractional bits, a pen and 7-bit
// data. The data runs to the next ";".
#include <cmath>

#include "import/hpgl/hpgl_handlers.h"
#include "session/session.h"

namespace orfiles {

namespace {

constexpr int kMaxDigits = 12;  // more would not fit a coordinate

struct Encoding {
    bool sevenBit = false;
    int fractionBits = 0;
};

enum class Read { Value, Flag, End };

bool IsDigitByte(const Encoding& e, uint8_t c) {
    if (e.sevenBit) return c >= 63 && c <= 126;
    return (c >= 63 && c <= 126) || (c >= 191 && c <= 254);
}

// One whole number beginning with the digit c; false when the data ends inside it (or
// goes on with something that is no digit, which is taken back as the next flag).
Read ReadNumber(Session& s, const Encoding& e, uint8_t c, double& value) {
    HpglReaderState& h = s.hpgl;
    double scale = 1.0;
    value = 0.0;
    const int base = e.sevenBit ? 32 : 64;
    for (int digits = 0;; ++digits) {
        int digit = 0;
        bool last = false;
        if (e.sevenBit) {
            last = c >= 95;
            digit = last ? c - 95 : c - 63;
        } else {
            last = c >= 191;
            digit = last ? c - 191 : c - 63;
        }
        if (digits < kMaxDigits) {
            value += digit * scale;
            scale *= base;
        }
        if (last) return Read::Value;
        NextHpglChar(s);
        if (h.CharClass == hpgl_class::End || h.rawChar == ';') return Read::End;
        c = h.rawChar;
        if (!IsDigitByte(e, c)) return Read::Flag;
    }
}

double Signed(double n) {
    const double half = std::floor(n / 2.0);
    return n - 2.0 * half != 0.0 ? -half : half;
}

}  // namespace

void ReadEncodedPolyline(Session& s) {
    HpglReaderState& h = s.hpgl;
    Encoding e;
    bool up = false, absolute = false, pending = false;
    double first = 0.0;
    char flag = 0;  // a flag waiting for its number
    NextHpglChar(s);
    while (h.CharClass != hpgl_class::End && h.rawChar != ';') {
        const uint8_t c = h.rawChar;
        if (!IsDigitByte(e, c)) {
            switch (c) {
                case '<':
                    up = true;
                    break;
                case '=':
                    absolute = true;
                    break;
                case '7':
                    e.sevenBit = true;
                    break;
                case ':':
                case '>':
                    flag = static_cast<char>(c);
                    break;
                default:
                    break;  // line ends and blanks between the data
            }
            NextHpglChar(s);
            continue;
        }
        double n = 0.0;
        const Read r = ReadNumber(s, e, c, n);
        if (r == Read::End) break;
        if (flag == ':') {
            FlushJoin(s);
            h.Color = static_cast<int16_t>(std::fmin(n, 255.0));
            flag = 0;
        } else if (flag == '>') {
            e.fractionBits = static_cast<int>(std::fmin(std::fabs(Signed(n)), 26.0));
            flag = 0;
        } else if (!pending) {
            first = Signed(n);
            pending = true;
        } else {
            pending = false;
            const double unit = std::ldexp(1.0, -e.fractionBits);
            double x = first * unit, y = Signed(n) * unit;
            if (!absolute) {
                x += h.PenX;
                y += h.PenY;
            }
            h.PenIsDown = !up;
            MovePen(s, static_cast<float>(x), static_cast<float>(y));
            up = false;
            absolute = false;
        }
        if (r == Read::Flag) continue;  // the byte that ended the number is looked at next
        NextHpglChar(s);
    }
    h.CarriageX = h.PenX;
    h.CarriageY = h.PenY;
}

}  // namespace orfiles
