// SPDX-License-Identifier: MIT
#pragma once
// The translation of XT scan codes (set 1, make codes 01h..53h) into BIOS
// key words: high byte scan code, low byte character (0 for keys without
// one). Each key has a word for each modifier state; 0 means the key gives
// nothing in that state.

#include <cstdint>

namespace pc {

enum class KeyKind : uint8_t {
  None,         // no key has this code
  Plain,        // the four words apply as they stand
  Letter,       // caps lock swaps the normal and shifted words
  Keypad,       // num lock swaps them; with Alt the digit enters a number
  Modifier,     // Shift, Ctrl or Alt: `flag` is its bit in 0040:0017h
  Toggle,       // Caps, Num or Scroll Lock: `flag` is its lock bit
  PrintScreen,  // '*', Shift: print screen (int 05h), Ctrl: 7200h
};

struct KeyEntry {
  KeyKind kind = KeyKind::None;
  uint16_t normal = 0;
  uint16_t shift = 0;
  uint16_t ctrl = 0;
  uint16_t alt = 0;
  uint8_t flag = 0;
};

inline constexpr uint8_t SCAN_CTRL = 0x1D;
inline constexpr uint8_t SCAN_LEFT_SHIFT = 0x2A;
inline constexpr uint8_t SCAN_RIGHT_SHIFT = 0x36;
inline constexpr uint8_t SCAN_PRINT_SCREEN = 0x37;
inline constexpr uint8_t SCAN_ALT = 0x38;
inline constexpr uint8_t SCAN_NUM_LOCK = 0x45;
inline constexpr uint8_t SCAN_SCROLL_LOCK = 0x46;
inline constexpr uint8_t SCAN_INSERT = 0x52;
inline constexpr uint8_t SCAN_DELETE = 0x53;

// The entry for a make code; codes without a key give a None entry.
const KeyEntry& key_entry(uint8_t make_code);

}  // namespace pc
