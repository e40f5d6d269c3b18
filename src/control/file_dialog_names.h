// Names as the file dialogs complete them.
#pragma once

#include <string>
#include <string_view>

namespace orfiles {

// A name without an extension gets the format's one ("." and its letters; the point is
// added when the caller gave the letters alone).
inline void AddExtension(std::string& name, std::string_view extension) {
    if (name.find('.') != std::string::npos || extension.empty()) return;
    if (extension.front() != '.') name += '.';
    name += extension;
}

}  // namespace orfiles
