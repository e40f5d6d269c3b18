#include "plotter/plotter_setup.h"

namespace orfiles {

std::string ExpandEscapes(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '`') {
            out += text[i];
            continue;
        }
        // The three characters after the backquote are the code; what is not a digit counts
        // as 0, and a group cut short by the end of the text takes what there is.
        int code = 0;
        size_t k = 1;
        for (; k <= 3 && i + k < text.size(); ++k) {
            const char c = text[i + k];
            code = code * 10 + (c >= '0' && c <= '9' ? c - '0' : 0);
        }
        out += static_cast<char>(code & 0xFF);
        i += k - 1;
    }
    return out;
}

}  // namespace orfiles
