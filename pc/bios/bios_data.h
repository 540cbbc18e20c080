// SPDX-License-Identifier: MIT
#pragma once
// The BIOS data area at 0040:0000, as the PC/XT BIOS lays it out. Offsets
// are relative to segment 0040h.
//
//   0000h  4 words  serial port bases (COM1 3F8h, COM2 2F8h)
//   0008h  4 words  parallel port bases (LPT1 378h)
//   0010h  word     equipment word (int 11h)
//   0013h  word     memory size in KiB (int 12h)
//   0017h  byte     shift flags: 01h right shift, 02h left shift, 04h Ctrl,
//                   08h Alt, 10h scroll lock, 20h num lock, 40h caps lock,
//                   80h insert on
//   0018h  byte     keys held: 08h pause, 10h scroll lock, 20h num lock,
//                   40h caps lock, 80h Ins
//   0019h  byte     number being entered with Alt and keypad digits
//   001Ah  word     keyboard ring head: offset of the oldest key
//   001Ch  word     keyboard ring tail: offset where the next key goes
//   001Eh  16 words keyboard ring (low byte character, high byte scan code)
//   0049h  byte     video mode
//   004Ah  word     columns on screen
//   004Ch  word     bytes in one display page
//   004Eh  word     offset of the active page in video memory
//   0050h  8 words  cursor position of each page (low byte column, high row)
//   0060h  word     cursor shape (high byte start line, low byte end line)
//   0062h  byte     active display page
//   0063h  word     CRT controller base port (3D4h)
//   0065h  byte     value last written to the CGA mode register 3D8h
//   0066h  byte     value last written to the CGA colour register 3D9h
//   006Ch  dword    timer ticks since midnight
//   0070h  byte     nonzero when the tick count passed midnight
//   0071h  byte     80h once Ctrl-Break was pressed
//   0078h  4 bytes  printer time-out counts
//   0080h  word     keyboard ring start offset (001Eh)
//   0082h  word     keyboard ring end offset (003Eh)

#include <cstdint>

#include "pc/memory.h"

namespace pc {

inline constexpr uint32_t bios_data(uint16_t offset) {
  return (uint32_t(BIOS_DATA_SEGMENT) << 4) + offset;
}

inline constexpr uint16_t BIOS_COM_PORTS = 0x0000;
inline constexpr uint16_t BIOS_LPT_PORTS = 0x0008;
inline constexpr uint16_t BIOS_EQUIPMENT = 0x0010;
inline constexpr uint16_t BIOS_MEMORY_KIB = 0x0013;
inline constexpr uint16_t BIOS_SHIFT_FLAGS = 0x0017;
inline constexpr uint16_t BIOS_KEYS_HELD = 0x0018;
inline constexpr uint16_t BIOS_ALT_NUMBER = 0x0019;
inline constexpr uint16_t BIOS_KEY_HEAD = 0x001A;
inline constexpr uint16_t BIOS_KEY_TAIL = 0x001C;
inline constexpr uint16_t BIOS_KEY_RING = 0x001E;
inline constexpr uint16_t BIOS_KEY_RING_END = 0x003E;
inline constexpr uint16_t BIOS_VIDEO_MODE = 0x0049;
inline constexpr uint16_t BIOS_COLUMNS = 0x004A;
inline constexpr uint16_t BIOS_PAGE_LENGTH = 0x004C;
inline constexpr uint16_t BIOS_PAGE_START = 0x004E;
inline constexpr uint16_t BIOS_CURSOR_POSITIONS = 0x0050;
inline constexpr uint16_t BIOS_CURSOR_SHAPE = 0x0060;
inline constexpr uint16_t BIOS_ACTIVE_PAGE = 0x0062;
inline constexpr uint16_t BIOS_CRT_BASE = 0x0063;
inline constexpr uint16_t BIOS_MODE_REGISTER = 0x0065;
inline constexpr uint16_t BIOS_COLOR_REGISTER = 0x0066;
inline constexpr uint16_t BIOS_TICKS = 0x006C;
inline constexpr uint16_t BIOS_MIDNIGHT = 0x0070;
inline constexpr uint16_t BIOS_BREAK = 0x0071;
inline constexpr uint16_t BIOS_PRINTER_TIMEOUTS = 0x0078;
inline constexpr uint16_t BIOS_KEY_RING_START_FIELD = 0x0080;
inline constexpr uint16_t BIOS_KEY_RING_END_FIELD = 0x0082;

// Shift flag bits at 0040:0017h.
enum ShiftFlag : uint8_t {
  SHIFT_RIGHT = 0x01,
  SHIFT_LEFT = 0x02,
  SHIFT_CTRL = 0x04,
  SHIFT_ALT = 0x08,
  SHIFT_SCROLL_LOCK = 0x10,
  SHIFT_NUM_LOCK = 0x20,
  SHIFT_CAPS_LOCK = 0x40,
  SHIFT_INSERT = 0x80,
};

// Bits at 0040:0018h for keys held down.
enum HeldFlag : uint8_t {
  HELD_PAUSE = 0x08,
  HELD_SCROLL_LOCK = 0x10,
  HELD_NUM_LOCK = 0x20,
  HELD_CAPS_LOCK = 0x40,
  HELD_INSERT = 0x80,
};

// Ticks in a day: the count at 006Ch goes back to 0 when it reaches this.
inline constexpr uint32_t TICKS_PER_DAY = 0x1800B0;
inline constexpr uint16_t MEMORY_KIB = 640;
inline constexpr uint16_t LPT1_BASE = 0x378;
inline constexpr uint16_t COM1_BASE = 0x3F8;
inline constexpr uint16_t COM2_BASE = 0x2F8;

}  // namespace pc
