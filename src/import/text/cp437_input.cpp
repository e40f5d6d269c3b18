// Text files of today are mostly UTF-8; the drawing keeps code page 437.
#include <cstdint>
#include <string>

#include "console/terminal_mapping.h"
#include "import/text/text_reader.h"

namespace orfiles {

namespace {

// The code point at text[i] and its length in bytes; 0 for a byte that starts no valid
// sequence (overlong forms and surrogates included).
int DecodeUtf8(const std::string& text, size_t i, char32_t& cp) {
    const auto b0 = static_cast<unsigned char>(text[i]);
    int length = 0;
    char32_t min = 0;
    if (b0 < 0x80) {
        cp = b0;
        return 1;
    } else if ((b0 & 0xE0) == 0xC0) {
        length = 2;
        cp = b0 & 0x1F;
        min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        length = 3;
        cp = b0 & 0x0F;
        min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        length = 4;
        cp = b0 & 0x07;
        min = 0x10000;
    } else {
        return 0;
    }
    if (i + static_cast<size_t>(length) > text.size()) return 0;
    for (int k = 1; k < length; ++k) {
        const auto b = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
        if ((b & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (b & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return length;
}

}  // namespace

void Utf8ToCp437(std::string& line, int32_t& unmapped) {
    bool high = false;
    for (size_t i = 0; i < line.size();) {
        char32_t cp = 0;
        const int n = DecodeUtf8(line, i, cp);
        if (n == 0) return;  // not UTF-8: the bytes are code page 437 as they stand
        high = high || n > 1;
        i += static_cast<size_t>(n);
    }
    if (!high) return;
    std::string out;
    out.reserve(line.size());
    for (size_t i = 0; i < line.size();) {
        char32_t cp = 0;
        i += static_cast<size_t>(DecodeUtf8(line, i, cp));
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp == 0xFEFF) {
            // The byte order mark some editors put first is no character.
        } else if (const auto byte = UnicodeToCp437(cp)) {
            out.push_back(static_cast<char>(*byte));
        } else {
            out.push_back('?');
            ++unmapped;
        }
    }
    line = std::move(out);
}

}  // namespace orfiles
