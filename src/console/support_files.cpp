#include "console/support_files.h"

#include <cstdlib>

#include "session/session.h"

namespace orfiles {

std::string DataDirectory() {
    if (const char* dir = std::getenv("ORFILES_DATA_DIR"); dir != nullptr && *dir != '\0')
        return dir;
    return ORFILES_DATA_DIR;
}

std::string FindSupportFile(Session& s, std::string_view name) {
    int16_t found = 0;
    FileExists(s.files, name, found);
    if (found == 1) return std::string(name);
    std::string installed = DataDirectory() + "/" + std::string(name);
    FileExists(s.files, installed, found);
    return found == 1 ? installed : std::string();
}

}  // namespace orfiles
