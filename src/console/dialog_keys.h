// Key codes the dialogs test: characters, and scan code + 128 for keys without one.
#pragma once

#include <cstdint>

namespace orfiles::keys {

constexpr int16_t Backspace = 8;
constexpr int16_t Enter = 13;
constexpr int16_t Esc = 27;
constexpr int16_t F1 = 187;
constexpr int16_t F2 = 188;
constexpr int16_t F3 = 189;
constexpr int16_t F4 = 190;
constexpr int16_t Up = 200;
constexpr int16_t Left = 203;
constexpr int16_t Right = 205;
constexpr int16_t Down = 208;

}  // namespace orfiles::keys
