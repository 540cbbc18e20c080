// SPDX-License-Identifier: MIT
#pragma once
// The commands of the graphics mode, named once: each is the key code that
// starts it (the key as the user types it in the comment). The tool table,
// the status line, the F2 menus' answers and the tools themselves all say
// these names.

#include "programs/core/keys.h"

namespace vellomatic {

// Alt with the top row's digits: keys without a character.
inline constexpr KeyCode KEY_ALT_1 = 0x7800;
inline constexpr KeyCode KEY_ALT_2 = 0x7900;
inline constexpr KeyCode KEY_ALT_3 = 0x7A00;
inline constexpr KeyCode KEY_ALT_4 = 0x7B00;
inline constexpr KeyCode KEY_ALT_6 = 0x7D00;
inline constexpr KeyCode KEY_ALT_7 = 0x7E00;

inline constexpr KeyCode CMD_PENCIL = 0x0231;  // "1"
inline constexpr KeyCode CMD_LINE = 0x0332;    // "2"
inline constexpr KeyCode CMD_RAYS = KEY_ALT_2;
inline constexpr KeyCode CMD_K_LINE = 0x0433;  // "3"

inline constexpr KeyCode CMD_RECT = 0x0534;               // "4"
inline constexpr KeyCode CMD_FILL_OUTLINE_RECT = 0x0524;  // "$"
inline constexpr KeyCode CMD_FILLED_RECT = KEY_ALT_4;
inline constexpr KeyCode CMD_ROUND_RECT = 0x0635;               // "5"
inline constexpr KeyCode CMD_FILL_OUTLINE_ROUND_RECT = 0x0625;  // "%"
inline constexpr KeyCode CMD_FILLED_ROUND_RECT = KEY_ALT_5;
inline constexpr KeyCode CMD_OVAL = 0x0736;               // "6"
inline constexpr KeyCode CMD_FILL_OUTLINE_OVAL = 0x075E;  // "^"
inline constexpr KeyCode CMD_FILLED_OVAL = KEY_ALT_6;
inline constexpr KeyCode CMD_POLYGON = 0x0837;               // "7"
inline constexpr KeyCode CMD_FILL_OUTLINE_POLYGON = 0x0826;  // "&"
inline constexpr KeyCode CMD_FILLED_POLYGON = KEY_ALT_7;
inline constexpr KeyCode CMD_SPLINE = KEY_ALT_3;

inline constexpr KeyCode CMD_SEED_FILL = 0x0221;  // "!"
inline constexpr KeyCode CMD_SPRAY = KEY_ALT_1;
inline constexpr KeyCode CMD_ERASER = 0x1245;        // "E"
inline constexpr KeyCode CMD_ERASER_LOWER = 0x1265;  // "e"

inline constexpr KeyCode CMD_FAST_DRAG = 0x0938;         // "8"
inline constexpr KeyCode CMD_FAST_COPY = 0x0A39;         // "9"
inline constexpr KeyCode CMD_FAST_INSERT = 0x1749;       // "I"
inline constexpr KeyCode CMD_DRAG_PUTTY = 0x2044;        // "D"
inline constexpr KeyCode CMD_DRAG_PUTTY_LOWER = 0x2064;  // "d"
inline constexpr KeyCode CMD_COPY_PUTTY = 0x2E43;        // "C"
inline constexpr KeyCode CMD_COPY_PUTTY_LOWER = 0x2E63;  // "c"
inline constexpr KeyCode CMD_PUT_PUTTY = 0x1950;         // "P"
inline constexpr KeyCode CMD_PUT_PUTTY_LOWER = 0x1970;   // "p"
inline constexpr KeyCode CMD_FAT_BITS = 0x2146;          // "F"
inline constexpr KeyCode CMD_FAT_BITS_LOWER = 0x2166;    // "f"

}  // namespace vellomatic
