// The PC character set (code page 437) and Unicode: the screen's cells and the program's
// texts are code page 437, terminals and host file names speak Unicode.
#pragma once

#include <cstdint>
#include <optional>

namespace orfiles {

// The Unicode character that shows a code page 437 byte (box lines, accented letters, ...).
char32_t Cp437ToUnicode(uint8_t ch);

// The code page 437 byte of a character, when the code page has it (0x80..0xFF; plain ASCII
// stands for itself and is not looked up).
std::optional<uint8_t> UnicodeToCp437(char32_t ch);

}  // namespace orfiles
