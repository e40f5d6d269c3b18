#include "console/support_files.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "session/session.h"

namespace orfiles {

namespace {

// The directory of the running program, "" when the system does not say.
std::string ProgramDirectory() {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : self.parent_path().string();
}

}  // namespace

std::vector<std::string> DataDirectories() {
    std::vector<std::string> dirs;
    if (const std::string program = ProgramDirectory(); !program.empty()) {
        const std::filesystem::path installed =
            std::filesystem::path(program).parent_path() / "share" / "orfiles";
        std::error_code error;
        if (std::filesystem::is_directory(installed, error)) dirs.push_back(installed.string());
    }
    if (const char* dir = std::getenv("ORFILES_DATA_DIR"); dir != nullptr && *dir != '\0')
        dirs.emplace_back(dir);
    // The source tree serves a build that is neither installed nor pointed elsewhere.
    if (dirs.empty()) dirs.emplace_back(ORFILES_DATA_DIR);
    return dirs;
}

std::string FindSupportFile(Session& s, std::string_view name) {
    int16_t found = 0;
    FileExists(s.files, name, found);
    if (found == 1) return std::string(name);
    for (const std::string& dir : DataDirectories()) {
        std::string path = dir + "/" + std::string(name);
        FileExists(s.files, path, found);
        if (found == 1) return path;
    }
    return {};
}

}  // namespace orfiles
