// DOS names over the host file system: C: is the root, both slashes separate directories, and
// a name that does not exist as typed is looked up case-insensitively one component at a time.
#include <dirent.h>
#include <sys/stat.h>

#include <string>
#include <string_view>

#include "console/files.h"
#include "console/files_host.h"

namespace orfiles {

namespace {

bool Exists(const std::string& hostPath) {
    struct stat st;
    return lstat(hostPath.c_str(), &st) == 0;
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (FoldCase(a[i]) != FoldCase(b[i])) return false;
    }
    return true;
}

// The entry of directory that matches component case-insensitively; of several, the one that
// sorts first by bytes, so the choice does not depend on the host's directory order.
bool FindIgnoringCase(const std::string& directory, std::string_view component,
                      std::string& found) {
    DIR* dir = opendir(directory.empty() ? "." : directory.c_str());
    if (dir == nullptr) return false;
    bool any = false;
    while (const dirent* entry = readdir(dir)) {
        std::string_view name = entry->d_name;
        if (!SameIgnoringCase(name, component)) continue;
        if (!any || name < found) found = name;
        any = true;
    }
    closedir(dir);
    return any;
}

std::string ResolveIgnoringCase(const std::string& typed) {
    std::string out;
    size_t i = 0;
    if (!typed.empty() && typed[0] == '/') out = "/";
    bool missing = false;  // once a component is not found, the rest cannot exist either
    while (i < typed.size()) {
        size_t end = typed.find('/', i);
        if (end == std::string::npos) end = typed.size();
        std::string_view component(typed.data() + i, end - i);
        if (!component.empty()) {
            std::string taken(component);
            if (!missing && component != "." && component != ".." && !Exists(out + taken)) {
                std::string found;
                if (FindIgnoringCase(out, component, found)) {
                    taken = found;
                } else {
                    missing = true;
                }
            }
            out += taken;
            if (end < typed.size()) out += '/';
        }
        i = end + 1;
    }
    return out;
}

}  // namespace

bool HostPath(std::string_view dosName, std::string& hostPath) {
    bool drive = dosName.size() >= 2 && dosName[1] == ':';
    if (drive) {
        if (FoldCase(dosName[0]) != 'c') return false;
        dosName.remove_prefix(2);
    }
    std::string typed(dosName);
    for (char& c : typed) {
        if (c == '\\') c = '/';
    }
    // "C:" alone is the current directory of drive C, as in DOS.
    if (typed.empty() && drive) typed = ".";
    hostPath = (typed.empty() || Exists(typed)) ? typed : ResolveIgnoringCase(typed);
    return true;
}

std::string HostParent(const std::string& hostPath) {
    std::string path = hostPath;
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

DosNameParts SplitDosName(std::string_view dosName) {
    size_t cut = dosName.find_last_of("\\/:");
    if (cut == std::string_view::npos) return {{}, dosName};
    return {dosName.substr(0, cut + 1), dosName.substr(cut + 1)};
}

}  // namespace orfiles
