// The records of an IGES file and the numbers of its fixed fields.
#include <charconv>

#include "import/iges/iges_parts.h"

namespace orfiles {

namespace {

constexpr size_t kRecord = 80;

bool IsSectionLetter(char c) {
    return c == 'S' || c == 'G' || c == 'D' || c == 'P' || c == 'T';
}

void AddLine(std::string_view line, std::vector<std::string_view>& records) {
    // Lines that hold nothing are no records.
    if (line.size() <= 2 || line.find_first_not_of(" \t") == std::string_view::npos) return;
    // A file written without line ends is one long line of 80-column records.
    if (line.size() > kRecord && IsSectionLetter(line[72])) {
        bool records80 = true;
        for (size_t at = 72; at < line.size(); at += kRecord)
            if (!IsSectionLetter(line[at])) {
                records80 = false;
                break;
            }
        if (records80) {
            for (size_t at = 0; at < line.size(); at += kRecord)
                records.push_back(line.substr(at, kRecord));
            return;
        }
    }
    records.push_back(line);
}

}  // namespace

void SplitIgesRecords(std::string_view bytes, std::vector<std::string_view>& records) {
    records.clear();
    if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
    // Character 26 ends a text file.
    if (const size_t end = bytes.find('\x1A'); end != std::string_view::npos)
        bytes = bytes.substr(0, end);
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find_first_of("\r\n", start);
        if (end == std::string_view::npos) end = bytes.size();
        AddLine(bytes.substr(start, end - start), records);
        start = end + 1;
    }
}

int32_t IgesField(std::string_view record, int column) {
    const size_t at = static_cast<size_t>(column - 1);
    if (at >= record.size()) return 0;
    std::string_view field = record.substr(at, 8);
    char digits[9];
    size_t n = 0;
    for (const char c : field)
        if (c != ' ') digits[n++] = c;
    int32_t value = 0;
    const char* first = digits;
    if (n > 0 && digits[0] == '+') ++first;
    const auto r = std::from_chars(first, digits + n, value);
    if (r.ec != std::errc() || r.ptr != digits + n) return 0;
    return value;
}

}  // namespace orfiles
