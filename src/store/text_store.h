// Strings of the text-bearing entities, numbered in the order they are stored: a length byte
// (at most 80) and the characters, in one byte table.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace orfiles {

struct StoreTables;

constexpr int kTextDirectorySize = 6000;
constexpr int kMaxStoredTextLength = 80;

struct TextStore {
    int32_t TextCapacity = 20000;
    uint16_t TextBytesUsed = 0;
    std::vector<uint16_t> directory = std::vector<uint16_t>(kTextDirectorySize, 0);
};

void EmptyTextStore(TextStore& ts);
void StoreText(TextStore& ts, StoreTables& t, std::string_view text, int32_t number,
               int16_t& status);
void FetchText(TextStore& ts, StoreTables& t, int32_t number, std::string& text,
               int16_t& status);

}  // namespace orfiles
