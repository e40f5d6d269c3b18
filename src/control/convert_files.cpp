#include "control/convert_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "console/files.h"

namespace orfiles {

namespace {

std::string ParentDirectory(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string BaseName(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string TemporaryDirectory() {
    const char* dir = std::getenv("TMPDIR");
    return dir != nullptr && *dir != '\0' ? dir : "/tmp";
}

// A new empty file from the pattern (ending in XXXXXX); "" when it could not be made.
std::string MakeTemporary(std::string pattern) {
    const int fd = mkstemp(pattern.data());
    if (fd < 0) return {};
    close(fd);
    return pattern;
}

bool CopyFileTo(const std::string& path, int outFd) {
    const int fd = open(path.c_str(), O_RDONLY);
    if (fd < 0) return false;
    char buffer[1 << 16];
    bool ok = true;
    for (;;) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ok = n == 0;
            break;
        }
        for (ssize_t done = 0; done < n;) {
            const ssize_t w = write(outFd, buffer + done, static_cast<size_t>(n - done));
            if (w < 0 && errno == EINTR) continue;
            if (w <= 0) {
                close(fd);
                return false;
            }
            done += w;
        }
    }
    close(fd);
    return ok;
}

}  // namespace

mode_t CreationMask() {
    // umask can only be read by setting it: done once, before any thread creates a file.
    static const mode_t mask = [] {
        const mode_t m = umask(0);
        umask(m);
        return m;
    }();
    return mask;
}

std::string DefaultOutputName(const std::string& input, std::string_view extension,
                              const std::string& directory) {
    const size_t slash = input.find_last_of('/');
    std::string dir = slash == std::string::npos ? "" : input.substr(0, slash + 1);
    std::string base = slash == std::string::npos ? input : input.substr(slash + 1);
    const size_t dot = base.find_last_of('.');
    if (dot != std::string::npos && dot > 0) base.resize(dot);
    if (!directory.empty()) {
        dir = directory;
        if (dir.back() != '/') dir += '/';
    }
    std::string name = dir + base;
    if (!extension.empty()) name += "." + FoldedName(extension);
    return name;
}

std::string ResolvedName(const std::string& name) {
    std::string host;
    return HostPath(name, host) ? host : std::string();
}

std::string InputProblem(const std::string& given, const std::string& input) {
    struct stat st {};
    if (input.empty() || stat(input.c_str(), &st) != 0) return given + ": no such file";
    if (!S_ISREG(st.st_mode) || access(input.c_str(), R_OK) != 0)
        return given + ": cannot be read";
    return {};
}

std::string OutputProblem(const std::string& given, const std::string& output,
                          const std::vector<std::string>& inputs, bool force) {
    if (output.empty()) return given + " cannot be created";
    struct stat os {};
    if (stat(output.c_str(), &os) != 0) {
        if (access(ParentDirectory(output).c_str(), W_OK) != 0) return given + " cannot be created";
        return {};
    }
    for (const std::string& other : inputs)
        if (!other.empty() && SameFile(other, output))
            return given + " would be written over an input";
    if (!force) return output + " exists and is left alone (--force replaces it)";
    if (!S_ISREG(os.st_mode) || access(output.c_str(), W_OK) != 0 ||
        access(ParentDirectory(output).c_str(), W_OK) != 0)
        return given + " cannot be replaced";
    return {};
}

std::string CaptureStandardInput() {
    const std::string path = MakeTemporary(TemporaryDirectory() + "/orfiles-stdin-XXXXXX");
    if (path.empty()) {
        std::fprintf(stderr, "orfiles convert: standard input cannot be kept: %s\n",
                     std::strerror(errno));
        return {};
    }
    const int fd = open(path.c_str(), O_WRONLY | O_TRUNC);
    char buffer[1 << 16];
    bool ok = fd >= 0;
    while (ok) {
        const ssize_t n = read(STDIN_FILENO, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ok = n == 0;
            break;
        }
        ok = write(fd, buffer, static_cast<size_t>(n)) == n;
    }
    if (fd >= 0 && close(fd) != 0) ok = false;
    if (!ok) {
        std::fprintf(stderr, "orfiles convert: standard input cannot be read\n");
        unlink(path.c_str());
        return {};
    }
    return path;
}

PendingOutput::PendingOutput(std::string target) : target_(std::move(target)) {
    const std::string pattern =
        target_ == "-" ? TemporaryDirectory() + "/orfiles-stdout-XXXXXX"
                       : ParentDirectory(target_) + "/." + BaseName(target_) + ".partial-XXXXXX";
    path_ = MakeTemporary(pattern);
    if (path_.empty())
        error_ = (target_ == "-" ? std::string("a file for standard output") : target_) +
                 " cannot be created: " + std::strerror(errno);
}

PendingOutput::~PendingOutput() {
    if (!done_) Discard(false);
}

bool PendingOutput::Commit() {
    done_ = true;
    if (path_.empty()) return false;
    if (target_ == "-") {
        const bool ok = CopyFileTo(path_, STDOUT_FILENO);
        unlink(path_.c_str());
        if (!ok) error_ = "standard output cannot be written";
        return ok;
    }
    // The output gets the mode a new file or the file it replaces would have, not the
    // private mode of a temporary file.
    struct stat old {};
    mode_t mode = 0;
    if (stat(target_.c_str(), &old) == 0) {
        mode = old.st_mode & 07777;
    } else {
        mode = 0666 & ~CreationMask();
    }
    chmod(path_.c_str(), mode);
    if (std::rename(path_.c_str(), target_.c_str()) != 0) {
        error_ = target_ + " cannot be written: " + std::strerror(errno);
        unlink(path_.c_str());
        return false;
    }
    return true;
}

bool PendingOutput::Discard(bool keep) {
    done_ = true;
    if (path_.empty()) return false;
    struct stat st {};
    const bool written = stat(path_.c_str(), &st) == 0 && st.st_size > 0;
    if (keep && written) {
        if (target_ != "-") {
            Commit();
            return true;
        }
        CopyFileTo(path_, STDOUT_FILENO);
    }
    unlink(path_.c_str());
    return written;
}

}  // namespace orfiles
