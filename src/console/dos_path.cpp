// DOS names over the host file system: C: is the root, both slashes separate directories, and
// a name that does not exist as typed is looked up case-insensitively one component at a time.
// The program's names are code page 437, the host's UTF-8: a name is found in either spelling
// (a host name that code page 437 cannot spell stays in its own bytes).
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

// The entry of directory that matches component case-insensitively, as the host spells it or
// as the program does; of several, the one that sorts first by bytes, so the choice does not
// depend on the host's directory order.
bool FindIgnoringCase(const std::string& directory, std::string_view component,
                      std::string& found) {
    DIR* dir = opendir(directory.empty() ? "." : directory.c_str());
    if (dir == nullptr) return false;
    bool any = false;
    const bool ascii = IsAsciiText(component);
    while (const dirent* entry = readdir(dir)) {
        std::string_view name = entry->d_name;
        if (!SameIgnoringCase(name, component) &&
            (ascii || !SameIgnoringCase(HostNameToDos(name), component))) {
            continue;
        }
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
            if (!missing && component != "." && component != "..") {
                const bool ascii = IsAsciiText(component);
                const std::string spelled = ascii ? taken : Cp437ToUtf8(component);
                std::string found;
                if (!ascii && Exists(out + spelled)) {
                    taken = spelled;
                } else if (Exists(out + taken)) {
                    // as it is
                } else if (FindIgnoringCase(out, component, found)) {
                    taken = found;
                } else {
                    missing = true;
                }
            }
            // What does not exist yet is named in UTF-8.
            if (missing) taken = DosNameToHost(component);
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
    if (!IsAsciiText(typed)) {
        if (std::string spelled = Cp437ToUtf8(typed); Exists(spelled)) {
            hostPath = std::move(spelled);
            return true;
        }
    }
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
