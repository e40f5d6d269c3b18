// The full-screen dialog that names the drawing to translate, or picks up to 50 drawings and
// an output directory for a batch.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace orfiles {

struct Session;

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

// Status 0 (chosen) or 27 (abandoned). Mode kSelectOne returns the path in name; a message
// from the caller (why the last choice was refused) is shown on the form.
void FileSelector(Session& s, int16_t& mode, std::string& name, std::string_view message = {});

}  // namespace orfiles
