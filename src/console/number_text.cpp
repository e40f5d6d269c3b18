#include "console/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdint>

namespace orfiles {

void AppendFixed(std::string& out, float v, int decimals) {
    char buf[64];
    char* end = buf;
    // A float times 10^4 is exact in a double, so rounding that product to an integer gives
    // what a correctly rounded fixed rendering gives, without its cost.
    if (decimals == 4 && std::fabs(v) < 9.0e14f) {
        const double scaled = std::nearbyint(static_cast<double>(v) * 10000.0);
        uint64_t units = static_cast<uint64_t>(std::fabs(scaled));
        if (std::signbit(v)) *end++ = '-';
        const auto r = std::to_chars(end, buf + sizeof buf, units / 10000);
        end = r.ptr;
        *end++ = '.';
        units %= 10000;
        for (int d = 3; d >= 0; --d) {
            end[d] = static_cast<char>('0' + units % 10);
            units /= 10;
        }
        end += 4;
    } else {
        const auto r = std::to_chars(buf, buf + sizeof buf, static_cast<double>(v),
                                     std::chars_format::fixed, decimals);
        if (r.ec != std::errc()) {
            out += '0';
            return;
        }
        end = r.ptr;
    }
    out.append(buf, end);
}

}  // namespace orfiles
