// Reading a font file: letter blocks up to an empty line, then the metrics line.
#include <vector>

#include "console/files.h"
#include "fonts/vector_font.h"

namespace orfiles {

namespace {

constexpr int kFontLineLength = 255;
constexpr const char* kTooManyLetters = "Too many letters are in the character font file.";
constexpr const char* kTooManyVectors = "Too many vectors are in the character font file.";

// Lines of the file one after the other; false when there is none left.
struct FontLines {
    FileServices& files;
    int16_t handle;
    bool ended = false;
    bool Next(std::string& line) {
        if (ended) return false;
        int16_t status = kFileOk;
        ReadLine(files, kFontLineLength, line, handle, status);
        if (status == kFileEnd) ended = true;
        if (status != kFileOk && status != kFileEnd) {
            ended = true;
            return false;
        }
        // What is left of a line longer than a line may be is not a line of its own.
        while (files.lastLineCut && !ended) {
            std::string rest;
            ReadLine(files, kFontLineLength, rest, handle, status);
            if (status != kFileOk) ended = true;
        }
        return true;
    }
};

// The letter a letter line stands for: "`" and a number is the character of that code;
// any other line is its first character.
uint8_t LetterOf(const std::string& line) {
    if (line[0] == '`' && line.size() > 1) {
        std::vector<int16_t> values;
        int16_t count = 0;
        ParseIntegers(std::string_view(line).substr(1), values, count);
        if (count >= 1) return static_cast<uint8_t>(values[1] & 0xFF);
    }
    return static_cast<uint8_t>(line[0]);
}

}  // namespace

bool ReadFontFile(FileServices& files, int16_t handle, FontState& font, const char*& message) {
    font = FontState{};
    font.FontVectors.reserve(2 * kMaxFontPairs);
    FontLines lines{files, handle};
    std::string line;
    std::vector<int16_t> values;
    int16_t count = 0;
    int pairs = 0;
    int letters = 0;
    while (lines.Next(line) && !line.empty()) {
        const uint8_t letter = LetterOf(line);
        // A letter without its count line is no letter.
        std::string countLine;
        if (!lines.Next(countLine)) break;
        if (letters == kMaxFontLetters) {
            message = kTooManyLetters;
            return false;
        }
        ++letters;
        font.FontLetters.push_back(static_cast<char>(letter));
        ParseIntegers(countLine, values, count);
        const int wanted = count >= 1 ? values[1] : 0;
        font.FontStart[static_cast<size_t>(letters)] = static_cast<int16_t>(pairs);
        font.FontWidths[static_cast<size_t>(letters)] =
            count >= 2 ? static_cast<uint8_t>(values[2] & 0xFF) : uint8_t{0};
        if (pairs + wanted > kMaxFontPairs) {
            message = kTooManyVectors;
            return false;
        }
        int got = 0;
        while (got < wanted && lines.Next(line)) {
            ParseIntegers(line, values, count);
            for (int k = 1; k + 1 <= count; k += 2) {
                if (pairs == kMaxFontPairs) {
                    message = kTooManyVectors;
                    return false;
                }
                // Negative values are kept as their low byte: -1 is 255.
                font.FontVectors.push_back(static_cast<uint8_t>(values[static_cast<size_t>(k)] & 0xFF));
                font.FontVectors.push_back(
                    static_cast<uint8_t>(values[static_cast<size_t>(k + 1)] & 0xFF));
                ++pairs;
                ++got;
            }
        }
    }
    font.FontStart[static_cast<size_t>(letters + 1)] = static_cast<int16_t>(pairs);
    if (lines.Next(line)) {
        ParseIntegers(line, values, count);
        // A metric the line leaves out, or one that is not positive, keeps its default.
        int16_t* metrics[] = {&font.metrics.FontCharWidth, &font.metrics.FontCharHeight,
                              &font.metrics.FontSpacing};
        for (int k = 1; k <= 3 && k <= count; ++k)
            if (values[static_cast<size_t>(k)] > 0) *metrics[k - 1] = values[static_cast<size_t>(k)];
    }
    return true;
}

}  // namespace orfiles
