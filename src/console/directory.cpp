// Directory searches: existence checks with wildcards and the listings of the file selector.
#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

#include "console/files.h"
#include "console/files_host.h"

namespace orfiles {

namespace {

constexpr int16_t kDirectoryMode = 0x2000;
constexpr int16_t kFileMode = 0x1000;
constexpr int kDefaultRoom = 600;

bool HasWildcard(std::string_view name) {
    return name.find_first_of("*?") != std::string_view::npos;
}

// Case-insensitive order; names that differ only in case keep their byte order.
bool NameBefore(const DirEntry& a, const DirEntry& b) {
    size_t common = std::min(a.name.size(), b.name.size());
    for (size_t i = 0; i < common; ++i) {
        char x = FoldCase(a.name[i]), y = FoldCase(b.name[i]);
        if (x != y) return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
    }
    if (a.name.size() != b.name.size()) return a.name.size() < b.name.size();
    return a.name < b.name;
}

// One directory search. Names starting with "." are hidden on the host, so they only match
// a pattern that starts with "." too; ".." is kept for the directory mode except at the root,
// which has none on DOS.
class DirectorySearch {
  public:
    bool Open(std::string_view pattern) {
        DosNameParts parts = SplitDosName(pattern);
        pattern_ = parts.name;
        if (parts.directory.empty()) {
            directory_ = ".";
        } else if (!HostPath(parts.directory, directory_)) {
            return false;
        }
        dir_ = opendir(directory_.c_str());
        return dir_ != nullptr;
    }
    ~DirectorySearch() {
        if (dir_ != nullptr) closedir(dir_);
    }

    // The next matching entry that is a directory (or, with wantDirectories false, a file).
    bool Next(bool wantDirectories, DirEntry& e) {
        while (const dirent* entry = readdir(dir_)) {
            std::string_view name = entry->d_name;
            if (name == ".") continue;
            if (name == "..") {
                if (!wantDirectories || AtRoot()) continue;
            } else if (name[0] == '.' && (pattern_.empty() || pattern_[0] != '.')) {
                continue;
            }
            // The program sees the name, and matches the pattern against it, in code page 437.
            std::string shown = HostNameToDos(name);
            if (!MatchDosWildcard(pattern_, shown)) continue;
            struct stat st;
            if (fstatat(dirfd(dir_), entry->d_name, &st, 0) != 0) continue;
            bool isDirectory = S_ISDIR(st.st_mode);
            if (wantDirectories ? !isDirectory : !S_ISREG(st.st_mode)) continue;
            e.name = std::move(shown);
            e.directory = isDirectory;
            DosDateTime(st.st_mtime, e.date, e.time);
            e.size = static_cast<uint32_t>(std::min<off_t>(st.st_size, UINT32_MAX));
            return true;
        }
        return false;
    }

    std::string_view pattern() const { return pattern_; }
    const std::string& directory() const { return directory_; }

  private:
    bool AtRoot() {
        struct stat here, root;
        return fstat(dirfd(dir_), &here) == 0 && stat("/", &root) == 0 &&
               here.st_dev == root.st_dev && here.st_ino == root.st_ino;
    }

    std::string_view pattern_;
    std::string directory_;
    DIR* dir_ = nullptr;
};

}  // namespace

void DosDateTime(time_t when, uint16_t& date, uint16_t& time) {
    struct tm t {};
    if (localtime_r(&when, &t) == nullptr || t.tm_year < 80) {
        date = (1 << 5) | 1;  // 1 January 1980, the first day DOS knows
        time = 0;
        return;
    }
    if (t.tm_year > 207) {
        date = (127 << 9) | (12 << 5) | 31;
        time = (23 << 11) | (59 << 5) | 29;
        return;
    }
    date = static_cast<uint16_t>(((t.tm_year - 80) << 9) | ((t.tm_mon + 1) << 5) | t.tm_mday);
    time = static_cast<uint16_t>((t.tm_hour << 11) | (t.tm_min << 5) | (t.tm_sec / 2));
}

void FileExists(FileServices& f, std::string_view name, int16_t& result) {
    (void)f;
    std::string hostPath;
    struct stat st;
    if (!HasWildcard(name) && HostPath(name, hostPath) && stat(hostPath.c_str(), &st) == 0 &&
        S_ISREG(st.st_mode)) {
        result = 1;
        return;
    }
    DirectorySearch search;
    if (!search.Open(name)) {
        result = -1;
        return;
    }
    DirEntry e;
    result = search.Next(false, e) ? 1 : 0;
}

void ListDirectory(FileServices& f, std::string_view pattern, std::vector<DirEntry>& table,
                   int16_t& kind, int32_t& free) {
    table.clear();
    free = -1;
    uint16_t word = static_cast<uint16_t>(kind);
    bool directories = (word & kDirectoryMode) != 0;
    int room = (word & (kDirectoryMode | kFileMode)) != 0
                   ? (word & ~(kDirectoryMode | kFileMode) & 0xFFFF)
                   : kDefaultRoom;
    DirectorySearch search;
    if (!search.Open(pattern)) {
        kind = -1;
        return;
    }
    DirEntry e;
    while (search.Next(directories, e)) table.push_back(e);
    // Sorted by name, so that the room keeps the first names of the alphabet.
    std::sort(table.begin(), table.end(), NameBefore);
    if (table.size() > static_cast<size_t>(room)) table.resize(room);
    kind = static_cast<int16_t>(table.size());
    free = FreeBytesAt(f, search.directory());
}

std::string DirEntryText(const DirEntry& e, bool directoryMode) {
    constexpr size_t kCell = 12;
    std::string cell;
    if (directoryMode && e.directory) cell = "\x01";
    cell.append(e.name, 0, kCell - cell.size());
    cell.resize(kCell, ' ');
    return cell;
}

}  // namespace orfiles
