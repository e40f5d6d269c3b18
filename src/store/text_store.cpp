#include "store/text_store.h"

#include <algorithm>

#include "store/tables.h"

namespace orfiles {

void EmptyTextStore(TextStore& ts) { ts.TextBytesUsed = 0; }

void StoreText(TextStore& ts, StoreTables& t, std::string_view text, int32_t number,
               int16_t& status) {
    if (number < 0 || number >= kTextDirectorySize) {
        status = 27;
        return;
    }
    const int32_t length = std::min<int32_t>(static_cast<int32_t>(text.size()),
                                             kMaxStoredTextLength);
    if (static_cast<uint32_t>(ts.TextBytesUsed) + static_cast<uint32_t>(length) >=
        static_cast<uint32_t>(ts.TextCapacity)) {
        status = 27;
        return;
    }
    ++ts.TextBytesUsed;
    ts.directory[static_cast<size_t>(number)] = ts.TextBytesUsed;
    WriteTextByte(t, ts.TextBytesUsed, static_cast<uint8_t>(length));
    for (int32_t i = 0; i < length; ++i) {
        ++ts.TextBytesUsed;
        WriteTextByte(t, ts.TextBytesUsed, static_cast<uint8_t>(text[static_cast<size_t>(i)]));
    }
    status = 0;
}

void FetchText(TextStore& ts, StoreTables& t, int32_t number, std::string& text,
               int16_t& status) {
    text.clear();
    status = 0;
    if (number < 0 || number >= kTextDirectorySize) return;
    const int32_t p = ts.directory[static_cast<size_t>(number)];
    // A stale entry may point anywhere in the table; never read beyond it.
    const int32_t length = std::min<int32_t>(ReadTextByte(t, p), t.textLimit - p);
    for (int32_t i = 1; i <= length; ++i) text.push_back(static_cast<char>(ReadTextByte(t, p + i)));
}

}  // namespace orfiles
