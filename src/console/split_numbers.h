// Splitting a text line into numbers, and rounding numbers into integer cells.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace orfiles {

constexpr int kMaxNumbersPerLine = 200;

// Converts one word to a 4-byte real. A word that is not entirely a decimal number (or that
// is out of the range of a 4-byte real) gives 0.
float TextToReal(std::string_view word);

// Whether every blank-separated word of the line is a decimal number (any magnitude), and how
// many words it has.
bool AllNumberWords(std::string_view line, int& words);

// Splits the line at blanks (character 32 only) into at most `maximum` numbers, stored in
// numbers[1..count]; words beyond the maximum are dropped. Slots beyond count keep their
// previous contents.
void SplitNumbers(std::string_view line, int maximum, std::span<float> numbers, int16_t& count);

// Rounds to the nearest integer, halves to even; values beyond 32 bits are held at the ends.
int32_t RoundToInt32(float v);
// The same, kept in a 16-bit cell the way a 16-bit store wraps.
int16_t RoundToInt16(float v);

}  // namespace orfiles
