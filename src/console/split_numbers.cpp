#include "console/split_numbers.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cmath>

namespace orfiles {

namespace {

constexpr float kPowersOfTen[] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f, 1e6f, 1e7f, 1e8f, 1e9f, 1e10f};

// Plain decimals such as "-1234.5678": when the digits fit in 24 bits and there are at most
// ten decimals, one division of two exact floats is correctly rounded.
bool ParsePlainDecimal(std::string_view word, float& value) {
    size_t i = 0;
    const bool negative = word[0] == '-';
    if (negative || word[0] == '+') i = 1;
    uint64_t mantissa = 0;
    int digits = 0, decimals = 0;
    bool point = false;
    for (; i < word.size(); ++i) {
        const char c = word[i];
        if (c >= '0' && c <= '9') {
            mantissa = mantissa * 10 + static_cast<uint64_t>(c - '0');
            if (mantissa > (uint64_t{1} << 24)) return false;
            ++digits;
            if (point) ++decimals;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            return false;
        }
    }
    if (digits == 0 || decimals > 10) return false;
    const float v = static_cast<float>(mantissa) / kPowersOfTen[decimals];
    value = negative ? -v : v;
    return true;
}

}  // namespace

float TextToReal(std::string_view word) {
    if (word.empty()) return 0.0f;
    if (float v = 0.0f; ParsePlainDecimal(word, v)) return v;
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

bool AllNumberWords(std::string_view line, int& words) {
    words = 0;
    size_t i = 0;
    const size_t n = line.size();
    while (i < n) {
        while (i < n && line[i] == ' ') ++i;
        if (i >= n) break;
        const size_t start = i;
        while (i < n && line[i] != ' ') ++i;
        std::string_view word = line.substr(start, i - start);
        if (word[0] == '+') word.remove_prefix(1);
        if (word.empty()) return false;
        const char c = (word[0] == '-' && word.size() > 1) ? word[1] : word[0];
        if (!((c >= '0' && c <= '9') || c == '.')) return false;
        double value = 0.0;
        const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
        if (end != word.data() + word.size() ||
            (error != std::errc() && error != std::errc::result_out_of_range))
            return false;
        ++words;
    }
    return true;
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
