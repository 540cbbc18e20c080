// SPDX-License-Identifier: MIT
#pragma once
// Key codes as the BIOS keyboard service returns them: scan code in the high
// byte, character in the low byte (0 for keys without a character). Shifted
// cursor keys arrive as their keypad digits, so keys are always told apart
// by the whole 16-bit code.

#include <cstdint>

namespace vellomatic {

using KeyCode = uint16_t;

inline constexpr KeyCode KEY_ENTER = 0x1C0D;
inline constexpr KeyCode KEY_ESC = 0x011B;
inline constexpr KeyCode KEY_BACKSPACE = 0x0E08;
inline constexpr KeyCode KEY_TAB = 0x0F09;
// Same scan code as KEY_TAB; just the zero character byte tells the two apart.
inline constexpr KeyCode KEY_SHIFT_TAB = 0x0F00;
inline constexpr KeyCode KEY_SPACE = 0x3920;

// The ten plain function keys have consecutive scan codes, 3Bh to 44h.
inline constexpr KeyCode KEY_F1 = 0x3B00;
inline constexpr KeyCode KEY_F2 = 0x3C00;
inline constexpr KeyCode KEY_F3 = 0x3D00;
inline constexpr KeyCode KEY_F4 = 0x3E00;
inline constexpr KeyCode KEY_F5 = 0x3F00;
inline constexpr KeyCode KEY_F6 = 0x4000;
inline constexpr KeyCode KEY_F7 = 0x4100;
inline constexpr KeyCode KEY_F8 = 0x4200;
inline constexpr KeyCode KEY_F9 = 0x4300;
inline constexpr KeyCode KEY_F10 = 0x4400;

// With Shift the codes also run in sequence, 19h above the plain keys: F1 goes from 3Bh to 54h.
inline constexpr KeyCode KEY_SHIFT_F1 = 0x5400;
inline constexpr KeyCode KEY_SHIFT_F2 = 0x5500;
inline constexpr KeyCode KEY_SHIFT_F3 = 0x5600;
inline constexpr KeyCode KEY_SHIFT_F4 = 0x5700;
inline constexpr KeyCode KEY_SHIFT_F5 = 0x5800;
inline constexpr KeyCode KEY_SHIFT_F6 = 0x5900;
inline constexpr KeyCode KEY_SHIFT_F7 = 0x5A00;
inline constexpr KeyCode KEY_SHIFT_F8 = 0x5B00;
inline constexpr KeyCode KEY_SHIFT_F9 = 0x5C00;
inline constexpr KeyCode KEY_SHIFT_F10 = 0x5D00;

// With Alt the distance is 2Dh, so F1 becomes 68h. F4 and F8 have no constant here, which is why
// the values skip 6Bh and 6Fh.
inline constexpr KeyCode KEY_ALT_F1 = 0x6800;
inline constexpr KeyCode KEY_ALT_F2 = 0x6900;
inline constexpr KeyCode KEY_ALT_F3 = 0x6A00;
inline constexpr KeyCode KEY_ALT_F5 = 0x6C00;
inline constexpr KeyCode KEY_ALT_F6 = 0x6D00;
inline constexpr KeyCode KEY_ALT_F7 = 0x6E00;
inline constexpr KeyCode KEY_ALT_F9 = 0x7000;
inline constexpr KeyCode KEY_ALT_F10 = 0x7100;

inline constexpr KeyCode KEY_CTRL_PRTSC = 0x7200;
inline constexpr KeyCode KEY_CTRL_LEFT = 0x7300;
inline constexpr KeyCode KEY_CTRL_RIGHT = 0x7400;
inline constexpr KeyCode KEY_CTRL_END = 0x7500;
inline constexpr KeyCode KEY_CTRL_HOME = 0x7700;

inline constexpr KeyCode KEY_HOME = 0x4700;
inline constexpr KeyCode KEY_END = 0x4F00;
inline constexpr KeyCode KEY_UP = 0x4800;
inline constexpr KeyCode KEY_DOWN = 0x5000;
inline constexpr KeyCode KEY_LEFT = 0x4B00;
inline constexpr KeyCode KEY_RIGHT = 0x4D00;
inline constexpr KeyCode KEY_PGUP = 0x4900;
inline constexpr KeyCode KEY_PGDN = 0x5100;

// Alt with a letter gives the letter key's own scan code and no character. Alt with a top-row
// digit gets a separate code instead, 7Ch for the 5.
inline constexpr KeyCode KEY_ALT_U = 0x1600;
inline constexpr KeyCode KEY_ALT_D = 0x2000;
inline constexpr KeyCode KEY_ALT_R = 0x1300;
inline constexpr KeyCode KEY_ALT_L = 0x2600;
inline constexpr KeyCode KEY_ALT_5 = 0x7C00;

// Home with Shift is scan code 47h with the character '7' (37h), while the top-row 7 arrives as
// 0837h. Testing the character alone would confuse them.
inline constexpr KeyCode KEY_SHIFT_HOME = 0x4737;
inline constexpr KeyCode KEY_SHIFT_UP = 0x4838;
inline constexpr KeyCode KEY_SHIFT_LEFT = 0x4B34;
inline constexpr KeyCode KEY_SHIFT_RIGHT = 0x4D36;
inline constexpr KeyCode KEY_SHIFT_END = 0x4F31;
inline constexpr KeyCode KEY_SHIFT_DOWN = 0x5032;

// Answers 0 for function keys and plain cursor keys, but a digit for the shifted cursor keys, so
// code that treats those as commands has to compare the whole code before looking at the
// character.
inline constexpr uint8_t key_char(KeyCode key) { return uint8_t(key & 0xFF); }

}  // namespace vellomatic
