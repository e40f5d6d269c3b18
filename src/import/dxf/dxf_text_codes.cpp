// The control codes of DXF texts: %% and three digits for a character code, %%d, %%p and %%c
// for the degree, plus-minus and diameter signs, %%% for a percent sign.
#include "import/dxf/dxf_handlers.h"

namespace orfiles {

namespace {

// The display's signs in the PC character set.
constexpr char kDegree = static_cast<char>(248);
constexpr char kPlusMinus = static_cast<char>(241);
constexpr char kDiameter = static_cast<char>(157);

char CodeCharacter(int16_t code) {
    switch (code & 0xFF) {
        case 127:
            return kDegree;
        case 128:
            return kPlusMinus;
        case 129:
            return kDiameter;
        default:
            return static_cast<char>(code & 0xFF);
    }
}

char LetterCharacter(char c) {
    switch (c) {
        case 'd':
            return kDegree;
        case 'p':
            return kPlusMinus;
        case 'c':
            return kDiameter;
        default:
            return c;  // "%" and every other character stand for themselves
    }
}

}  // namespace

void ConvertTextCodes(std::string& text) {
    size_t p = text.find("%%");
    while (p != std::string::npos) {
        int16_t code = 0;
        if (p + 5 <= text.size() && ParseDxfInteger(std::string_view(text).substr(p + 2, 3), code))
            text.replace(p, 5, 1, CodeCharacter(code));
        else if (p + 3 <= text.size())
            text.replace(p, 3, 1, LetterCharacter(text[p + 2]));
        else
            return;  // "%%" at the very end stays
        if (text.size() <= p + 1) return;
        p = text.find("%%", p + 1);
    }
}

}  // namespace orfiles
