// What the file selector remembers from one call to the next and the list it shows.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace orfiles {

constexpr int16_t kSelectOne = -1;
constexpr int16_t kSelectBatch = 1;
constexpr int kMaxListEntries = 600;
constexpr int kMaxSelected = 50;

// One entry of the list: the whole host name, as the directory listing gave it.
struct SelectorEntry {
    std::string name;
    bool directory = false;
};

struct SelectorState {
    // Remembered from one call to the next.
    std::string rememberedPath, rememberedSpec, rememberedOutput;
    std::string rememberedMask;  // the input format's mask when the filter was remembered
    // Entry 0 holds the output directory, 1..SelectedCount the chosen files in order.
    std::array<std::string, kMaxSelected + 1> SelectedFiles;
    int16_t SelectedCount = 0;
    // The list last shown: subdirectories first, then the matching files; 1 marks an entry
    // that is in SelectedFiles.
    std::vector<SelectorEntry> FileList;
    std::vector<uint8_t> FileMarks;
};

}  // namespace orfiles
