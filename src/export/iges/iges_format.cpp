// Numbers and records of the IGES file.
#include <algorithm>
#include <cmath>
#include <charconv>
#include <cstdio>
#include <string_view>

#include "export/iges/iges_writer.h"

namespace orfiles {

void AppendIgesReal(std::string& out, double v) {
    if (!std::isfinite(v)) v = 0;
    char text[48];
    const double a = std::fabs(v);
    if (a >= 1e7) {
        const auto r = std::to_chars(text, text + sizeof text, v, std::chars_format::scientific, 6);
        for (char* c = text; c != r.ptr; ++c)
            if (*c == 'e') *c = 'E';
        out.append(text, r.ptr);
        return;
    }
    const int before = a >= 1 ? static_cast<int>(std::floor(std::log10(a))) + 1 : 1;
    const int decimals = std::clamp(7 - before, 1, 8);
    const auto r = std::to_chars(text, text + sizeof text, v, std::chars_format::fixed, decimals);
    int n = static_cast<int>(r.ptr - text);
    // Trailing zeros go, but one digit stays after the point.
    while (n > 2 && text[n - 1] == '0' && text[n - 2] != '.') --n;
    // Below the seventh decimal nothing is written: such a value is 0, without a sign.
    if (std::string_view(text, static_cast<size_t>(n)) == "-0.0") {
        out += "0.0";
        return;
    }
    out.append(text, static_cast<size_t>(n));
}

std::vector<std::string> PackIgesTokens(const std::vector<std::string>& tokens, size_t width) {
    std::vector<std::string> lines(1);
    for (const std::string& token : tokens) {
        if (lines.back().size() + token.size() <= width) {
            lines.back() += token;
            continue;
        }
        if (!lines.back().empty() && token.size() <= width) {
            lines.emplace_back(token);
            continue;
        }
        // Longer than a line (a long text): cut where the line is full.
        size_t at = 0;
        while (at < token.size()) {
            if (lines.back().size() == width) lines.emplace_back();
            const size_t take = std::min(width - lines.back().size(), token.size() - at);
            lines.back().append(token, at, take);
            at += take;
        }
    }
    return lines;
}

}  // namespace orfiles
