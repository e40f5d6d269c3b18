// The small prompts every screen is built from: the key reader with the mouse, the line
// editor, number and yes/no prompts, and a centred line.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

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
void EditLine(Session& s, std::string_view prompt, std::string& text, int maxLength, int16_t& key,
              uint8_t attr);
// key: 27 Esc, -1 empty answer, else the key that ended the edit.
void AskNumber(Session& s, int row, int column, std::string_view prompt, int maxLength,
               float minimum, float maximum, float& value, int16_t& key, uint8_t attr);
void AskYesNo(Session& s, int16_t& key, int16_t& result);
void PutCentred(Session& s, std::string_view text, int row, uint8_t attr);
void RemoveBlanks(std::string& text);
// Host names may hold blanks: only those at the ends go.
void TrimBlanks(std::string& text);

}  // namespace orfiles
