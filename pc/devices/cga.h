// SPDX-License-Identifier: MIT
#pragma once
// The Color Graphics Adapter: 16 KiB of memory at B800:0000 and its ports.
//
// Mode 6 (640x200, two colours): 80 bytes a line, even lines from offset 0,
// odd lines from offset 2000h, most significant bit leftmost.
// Mode 3 (80x25 text): character/attribute byte pairs, 160 bytes a row.
//
// Ports:
//   3D4h write     CRT controller register index
//   3D5h read/write the indexed register (0..17); 0Eh/0Fh cursor address
//   3D8h write     mode control register
//   3D9h write     colour select register
//   3DAh read      status: bit 0 display enable off (retrace of either kind),
//                  bit 3 vertical retrace; both cycle with every read so that
//                  wait loops end
// Nothing decodes 3B4h/3B5h (the monochrome adapter's ports): they read FFh.

#include <array>
#include <cstdint>

#include "pc/io_bus.h"
#include "pc/memory.h"

namespace pc {

inline constexpr uint16_t CRTC_INDEX_PORT = 0x3D4;
inline constexpr uint16_t CRTC_DATA_PORT = 0x3D5;
inline constexpr uint16_t CGA_MODE_PORT = 0x3D8;
inline constexpr uint16_t CGA_COLOR_PORT = 0x3D9;
inline constexpr uint16_t CGA_STATUS_PORT = 0x3DA;
inline constexpr uint8_t CGA_STATUS_DISPLAY_OFF = 0x01;
inline constexpr uint8_t CGA_STATUS_VRETRACE = 0x08;

// Offset in video memory of the byte holding dot (x, y) in mode 6.
constexpr uint32_t cga_graphics_offset(int x, int y) {
  return uint32_t((y & 1) * 0x2000 + (y >> 1) * 80 + (x >> 3));
}
// Offset of the character cell (column, row) in an 80-column text mode.
constexpr uint32_t cga_text_offset(int column, int row) {
  return uint32_t((row * 80 + column) * 2);
}

class Cga {
 public:
  void reset();
  void map_ports(IoBus& bus);

  uint8_t crtc(int index) const { return crtc_.at(size_t(index)); }
  uint8_t mode_register() const { return mode_; }
  uint8_t color_register() const { return color_; }
  // Cursor address in character cells, from CRTC registers 0Eh/0Fh.
  uint16_t cursor_address() const { return uint16_t((crtc_[14] << 8) | crtc_[15]); }

  // Video memory, read by the hosts to show the screen.
  static std::span<const uint8_t> video(const Memory& m) {
    return m.span(uint32_t(CGA_SEGMENT) << 4, CGA_SIZE);
  }

  // Reads of the status port in one display cycle; the last two of them
  // fall in the vertical retrace.
  static constexpr int STATUS_CYCLE = 16;

 private:
  uint8_t read_status();

  std::array<uint8_t, 18> crtc_{};
  uint8_t index_ = 0;
  uint8_t mode_ = 0;
  uint8_t color_ = 0;
  uint32_t status_reads_ = 0;
};

}  // namespace pc
