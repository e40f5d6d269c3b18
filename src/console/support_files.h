// Where the files shipped with the program are found: the current directory first, then the
// data directories.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace orfiles {

struct Session;

// The data directories in the order they are searched: share/orfiles beside the installed
// program (../share/orfiles from its directory), then $ORFILES_DATA_DIR when set; when neither
// is there, the source tree's data/ (a build that is not installed).
std::vector<std::string> DataDirectories();
// The path to open for a support file, or "" when it is in none of these places.
std::string FindSupportFile(Session& s, std::string_view name);

}  // namespace orfiles
