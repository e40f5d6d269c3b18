// The small dialogs every screen is built from: the key reader with the mouse, the line
// editor, number and yes/no prompts, the numbered menu, the file-name check, and the dialogs
// that choose the input file and name the output file of a single translation.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace orfiles {

struct Session;

// Key codes the key reader makes from the mouse.
constexpr int16_t kMouseRight = 125;
constexpr int16_t kMouseLeft = 126;
constexpr int16_t kMouseMoved = 127;

// Key reader modes.
constexpr int kKeysOnly = 0;
constexpr int kKeysAndButtons = 4;
constexpr int kVerticalPointer = 5;
constexpr int kFullPointer = 6;
constexpr int kAnyMovement = 7;

struct DialogState {
    int16_t lastButtons = 0;
    int16_t accumulatedX = 0, accumulatedY = 0;
    bool KeyFromMouse = false;
    std::string RememberedPath;  // the last input file chosen
};

int16_t ReadKeyOrMouse(Session& s, int mode);
void EditLine(Session& s, std::string_view prompt, std::string& text, int maxLength,
              int16_t& key, uint8_t attr);
// key: 27 Esc, -1 empty answer, else the key that ended the edit.
void AskNumber(Session& s, int row, int column, std::string_view prompt, int maxLength,
               float minimum, float maximum, float& value, int16_t& key, uint8_t attr);
void AskYesNo(Session& s, int16_t& key, int16_t& result);
void PutCentred(Session& s, std::string_view text, int row, uint8_t attr);
// slots: up to 41 characters each, an empty slot is a blank row. Status 0 with the
// selection (counting non-empty slots from 1), or 27 with selection 0.
void MenuSelect(Session& s, std::string_view title, const std::vector<std::string>& slots,
                int16_t& selection);
// -2 invalid name; else what FileExists says: 1 exists, 0 does not, -1 error.
void CheckFileName(Session& s, std::string_view name, int16_t& result);
void RemoveBlanks(std::string& text);
// Host names may hold blanks: only those at the ends go.
void TrimBlanks(std::string& text);
// Status 27 on Esc; otherwise the chosen path in name.
void ChooseInputFile(Session& s, int16_t selectorMode, std::string_view defaultExtension,
                     std::string& name);
void ChooseOutputName(Session& s, std::string_view defaultExtension, std::string& name);

}  // namespace orfiles
