// Temporary directories for the file service tests, and DOS names of the files in them.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

namespace orfiles::testing {

class TempDir {
  public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "orfiles_XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) root_ = std::filesystem::canonical(pattern);
    }
    ~TempDir() {
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    std::string Host(std::string_view relative = "") const {
        return relative.empty() ? root_.string() : (root_ / relative).string();
    }
    // "C:" + the absolute host path with backslashes.
    std::string Dos(std::string_view relative = "") const {
        std::string name = "C:" + Host(relative);
        for (char& c : name) {
            if (c == '/') c = '\\';
        }
        return name;
    }
    void Write(std::string_view relative, std::string_view bytes) const {
        std::filesystem::path path = root_ / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary).write(bytes.data(), bytes.size());
    }
    std::string Read(std::string_view relative) const {
        std::ifstream in(root_ / relative, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    void MakeDir(std::string_view relative) const {
        std::filesystem::create_directories(root_ / relative);
    }

  private:
    std::filesystem::path root_;
};

// Runs a test in another current directory and goes back afterwards.
class ChangeDirectory {
  public:
    explicit ChangeDirectory(const std::string& to) : back_(std::filesystem::current_path()) {
        std::filesystem::current_path(to);
    }
    ~ChangeDirectory() {
        std::error_code ignored;
        std::filesystem::current_path(back_, ignored);
    }
    ChangeDirectory(const ChangeDirectory&) = delete;
    ChangeDirectory& operator=(const ChangeDirectory&) = delete;

  private:
    std::filesystem::path back_;
};

inline std::string Upper(std::string text) {
    for (char& c : text) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return text;
}

}  // namespace orfiles::testing
