// Integer helpers of the file family: the integer splitter of set-up and font lines, and the
// integer text with its sign position.
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "console/files.h"

namespace orfiles {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

void ParseIntegers(std::string_view text, std::vector<int16_t>& values, int16_t& count) {
    values.assign(1, 0);
    size_t at = 0;
    while (at < text.size() && values.size() <= static_cast<size_t>(INT16_MAX)) {
        while (at < text.size() && text[at] == ' ') ++at;
        bool negative = at < text.size() && text[at] == '-';
        if (negative) ++at;
        if (at >= text.size() || !IsDigit(text[at])) break;  // also a ";" where a number starts
        uint16_t value = 0;  // a long run of digits wraps like the 16-bit original
        while (at < text.size() && IsDigit(text[at])) {
            value = static_cast<uint16_t>(value * 10 + (text[at] - '0'));
            ++at;
        }
        if (negative) value = static_cast<uint16_t>(0 - value);
        values.push_back(static_cast<int16_t>(value));
        if (at < text.size() && text[at] != ';') ++at;  // the separator after the number
    }
    count = static_cast<int16_t>(values.size() - 1);
}

int16_t IntegerAt(std::string_view text, int index) {
    std::vector<int16_t> values;
    int16_t count = 0;
    ParseIntegers(text, values, count);
    return index >= 1 && count >= index ? values[static_cast<size_t>(index)] : int16_t{0};
}

char FoldCase(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string FoldedName(std::string_view name) {
    std::string out(name);
    for (char& c : out) c = FoldCase(c);
    return out;
}

std::string IntToText(int32_t value) {
    char digits[16];
    int64_t magnitude = value < 0 ? -static_cast<int64_t>(value) : value;
    auto end = std::to_chars(digits, digits + sizeof digits, magnitude).ptr;
    std::string text(1, value < 0 ? '-' : ' ');
    text.append(digits, end);
    return text;
}

}  // namespace orfiles
