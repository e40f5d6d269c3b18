// Prompts built on the line editor and the keyboard: a number in a range, a yes/no answer,
// and a text centred on its row.
#include "console/prompts.h"

#include <algorithm>

#include "console/dialog_keys.h"
#include "console/split_numbers.h"
#include "session/session.h"

namespace orfiles {

namespace {

constexpr int kLastColumn = 79;

bool IsDigit(char ch) {
    return ch >= '0' && ch <= '9';
}

// A decimal number: a sign, digits with at most one point, and an exponent; at least one
// digit before the exponent.
bool IsDecimalWord(std::string_view text) {
    size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    int digits = 0;
    bool point = false;
    for (; i < text.size(); ++i) {
        if (IsDigit(text[i])) {
            ++digits;
        } else if (text[i] == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (digits == 0) return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        const size_t start = i;
        while (i < text.size() && IsDigit(text[i])) ++i;
        if (i == start) return false;
    }
    return i == text.size();
}

// The text as a number; false when it is none (or none a 4-byte real can hold).
bool ToNumber(std::string_view text, float& value) {
    if (!IsDecimalWord(text)) return false;
    value = TextToReal(text);
    if (value != 0.0f) return true;
    // 0 is also what the conversion gives for a number it cannot hold: only a mantissa of
    // zeros is really 0.
    const size_t end = text.find_first_of("eE");
    const std::string_view mantissa = text.substr(0, end);
    return std::none_of(mantissa.begin(), mantissa.end(),
                        [](char ch) { return ch >= '1' && ch <= '9'; });
}

}  // namespace

void AskNumber(Session& s, int row, int column, std::string_view prompt, int maxLength,
               float minimum, float maximum, float& value, int16_t& key, uint8_t attr) {
    std::string text;
    GotoCell(s.console, row, column);
    EditLine(s, prompt, text, maxLength, key, attr);
    float number = 0.0f;
    bool valid = ToNumber(text, number);
    while (!valid || number < minimum || number > maximum) {
        if (text.empty() || key == keys::Esc) break;
        NewLine(s.console);
        GotoCell(s.console, row, column);
        PutChars(s.console, ' ', kLastColumn - column, attr);
        text.clear();
        EditLine(s, "Invalid. Try again: ", text, maxLength, key, attr);
        valid = ToNumber(text, number);
    }
    if (key == keys::Esc) return;
    if (text.empty()) {
        key = -1;
        return;
    }
    value = number;
}

void AskYesNo(Session& s, int16_t& key, int16_t& result) {
    int16_t answer = 0;
    do {
        answer = UpCaseChar(WaitKey(s.console));
    } while (answer != 'N' && answer != 'Y' && answer != keys::Esc && answer != keys::Enter);
    key = answer;
    result = answer;
}

void PutCentred(Session& s, std::string_view text, int row, uint8_t attr) {
    const int column = std::max(0, (kScreenCols - static_cast<int>(text.size())) / 2);
    GotoCell(s.console, row, column);
    PutText(s.console, text, 0, attr);
}

void RemoveBlanks(std::string& text) {
    text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
}

void TrimBlanks(std::string& text) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) {
        text.clear();
        return;
    }
    text.erase(text.find_last_not_of(' ') + 1);
    text.erase(0, first);
}

}  // namespace orfiles
