// Where the files shipped with the program are found: the current directory first, then the
// installed data directory.
#pragma once

#include <string>
#include <string_view>

namespace orfiles {

struct Session;

// The data directory: $ORFILES_DATA_DIR when set, else the one the program was built with.
std::string DataDirectory();
// The path to open for a support file, or "" when it is in neither place.
std::string FindSupportFile(Session& s, std::string_view name);

}  // namespace orfiles
