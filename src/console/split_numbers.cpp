#include "console/split_numbers.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cmath>

namespace orfiles {

float TextToReal(std::string_view word) {
    if (word.empty()) return 0.0f;
    const char* first = word.data();
    const char* last = word.data() + word.size();
    if (*first == '+') ++first;  // from_chars takes a minus sign only
    if (first == last) return 0.0f;
    // No "inf", "nan" or other words: only digits, a point and a sign may start a number.
    const char c = (*first == '-' && first + 1 < last) ? first[1] : *first;
    if (!((c >= '0' && c <= '9') || c == '.')) return 0.0f;
    float value = 0.0f;
    const auto [end, error] = std::from_chars(first, last, value, std::chars_format::general);
    if (error != std::errc() || end != last || !std::isfinite(value)) return 0.0f;
    return value;
}

void SplitNumbers(std::string_view line, int maximum, std::span<float> numbers, int16_t& count) {
    count = 0;
    if (numbers.empty()) return;
    const int room = std::min<int>(maximum, static_cast<int>(numbers.size()) - 1);
    size_t i = 0;
    const size_t n = line.size();
    while (i < n) {
        while (i < n && line[i] == ' ') ++i;
        if (i >= n) break;
        const size_t start = i;
        while (i < n && line[i] != ' ') ++i;
        if (count >= room) continue;  // beyond the array: dropped
        ++count;
        numbers[static_cast<size_t>(count)] = TextToReal(line.substr(start, i - start));
    }
}

int32_t RoundToInt32(float v) {
    if (!std::isfinite(v)) return 0;
    const double r = std::nearbyint(static_cast<double>(v));
    if (r >= 2147483647.0) return INT32_MAX;
    if (r <= -2147483648.0) return INT32_MIN;
    return static_cast<int32_t>(r);
}

int16_t RoundToInt16(float v) {
    return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint32_t>(RoundToInt32(v))));
}

}  // namespace orfiles
