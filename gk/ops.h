// SPDX-License-Identifier: MIT
#pragma once
// Operation numbers of the graphics kernel, passed in BX at the far call
// through vector 7Ch. Arguments are 16-bit words on the caller's stack,
// first argument lowest; a pointer is far (offset word, then segment word).
// The operations marked * take the word 127 right after their first
// pointer.

#include <cstdint>

namespace gk {

enum class Op : uint16_t {
  INIT = 0x94,                  // (n) -> 1
  OPEN_SCREEN = 0x14A,          // (rect*) screen bounds into rect
  SET_INPUT_MODE = 0x152,       // (n)
  GET_SCREEN_BITMAP = 0x84,     // (far ptr*) address of the screen BitmapDesc
  CLOSE = 0x10,                 // ()
  TERMINATE = 0x176,            // ()
  SET_MOUSE_TYPE = 0x96,        // (code) -> 1 when that mouse answers
  SET_MOUSE_RATIO = 0x144,      // (h, v)
  ENABLE_MOUSE = 0x44,          // (n)
  SET_CURSOR_LIMITS = 0xB4,     // (l, t, r, b)
  SET_CURSOR_STYLE = 0x20,      // (s)
  HIDE_CURSOR = 0x88,           // ()
  SHOW_CURSOR = 0x16C,          // ()
  MOVE_CURSOR = 0xD8,           // (x, y)
  READ_MOUSE = 0x142,           // (x*, y*, buttons*)
  GET_MOUSE = 0x130,            // (x*, y*, buttons*, c*)
  KEY_EVENT = 0xA8,             // (0, record*) -> 1 when a key was taken
  FLUSH_EVENTS = 0x174,         // ()
  CLIP_RECT = 0x12,             // (rect*)
  SET_RECT = 0x166,             // (rect*, l, t, r, b)
  SET_POINT = 0x164,            // (point*, x, y)
  POINT_IN_RECT = 0x11A,        // (point*, rect*) -> 1 inside
  MOVE_TO = 0xDC,               // (x, y)
  LINE_TO = 0xB8,               // (x, y)
  GET_PEN = 0x136,              // (x*, y*)
  PLOT = 0x160,                 // (x, y)
  GET_PIXEL = 0x82,             // (x, y) -> 1 set
  SET_PEN_SIZE = 0x100,         // (w, h)
  SET_PEN_MODE = 0xF8,          // (mode)
  SET_LINE_END = 0xF0,          // (0..2)
  SET_LINE_DASH = 0xF4,         // (0..7)
  SET_PEN_VALUE = 0xFE,         // (value)
  PEN_NORMAL = 0xFA,            // ()
  SET_FILL_MODE = 0x13E,        // (mode)
  ERASE_RECT = 0x40,            // (rect*)
  FRAME_RECT = 0x66,            // (rect*)
  FILL_RECT = 0x5A,             // (rect*, pattern)
  FRAME_ROUND_RECT = 0x68,      // (rect*, cw, ch)
  FILL_ROUND_RECT = 0x5C,       // (rect*, cw, ch, pattern)
  FRAME_OVAL = 0x62,            // (rect*)
  FILL_OVAL = 0x56,             // (rect*, pattern)
  FRAME_POLY = 0x64,            // (1, range*, points*)
  FILL_POLY = 0x58,             // (1, range*, points*, pattern)
  IMAGE_SIZE = 0x8E,            // (rect*) -> DX:AX bytes
  SAVE_IMAGE = 0x140,           // (rect*, buffer*)
  PUT_IMAGE = 0x1B0,            // (rect*, buffer*)
  COPY_BITS = 0x18,             // (src*, dst*, srect*, drect*, clip*, mode)
  STRETCH_BITS = 0x1BA,         // (src*, dst*, srect*, drect*, clip*, mode)
  SET_FONT = 0x154,             // (font*)
  LOAD_FONT = 0x4C,             // (name*, 127*, buffer*, size) -> bytes read
  CHECK_FONT = 0x4A,            // (font*, size) -> 0 none, 1 bit-mapped, 2 stroked
  DRAW_CHAR = 0x2C,             // (c)
  DRAW_STRING = 0x2E,           // (string*, 127*)
  DRAW_TEXT = 0x30,             // (buffer*, 127*, first, count)
  SET_TEXT_FACE = 0x188,        // (bits)
  SET_TEXT_MODE = 0x18C,        // (mode)
  SET_TEXT_PATH = 0x18E,        // (tenths of a degree)
  SET_TEXT_SLANT = 0x194,       // (tenths of a degree)
  SET_TEXT_ANGLE = 0x184,       // (tenths of a degree)
  SET_CHAR_SIZE = 0x192,        // (w, h)
  SET_UNDERLINE = 0x198,        // (0..3)
  SET_UNDERLINE_GAP = 0x190,    // (0..3)
  FIND_FILES = 0x4E,            // (pattern*, 127*, listing*, max) -> count
};

// The word the bindings insert after the first pointer of some operations.
inline constexpr uint16_t POINTER_MARK = 127;

}  // namespace gk
