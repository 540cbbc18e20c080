// SPDX-License-Identifier: MIT
#pragma once
// The CGA video modes the BIOS can set, with the values it programs into
// the mode register (3D8h), the colour register (3D9h) and CRT controller
// registers 00h..0Fh.
//
//   mode  screen               columns  pages  page length
//   0, 1  40x25 text           40       8      0800h
//   2, 3  80x25 text           80       4      1000h
//   4, 5  320x200 four-colour  40       1      4000h
//   6     640x200 two-colour   80       1      4000h

#include <array>
#include <cstdint>

namespace pc {

enum class VideoKind : uint8_t { Text, Graphics };

struct VideoMode {
  uint8_t number;
  VideoKind kind;
  uint8_t columns;         // character columns
  uint8_t bits_per_pixel;  // graphics modes: 2 or 1; text modes: 0
  uint16_t page_length;    // bytes of one display page
  uint8_t mode_register;
  uint8_t color_register;
  const std::array<uint8_t, 16>* crtc;

  bool is_text() const { return kind == VideoKind::Text; }
  int pages() const { return is_text() ? 0x4000 / page_length : 1; }
  // Bytes that one character cell takes on a scan line in a graphics mode.
  int cell_bytes() const { return bits_per_pixel; }
};

inline constexpr int VIDEO_ROWS = 25;
inline constexpr int GRAPHICS_LINES = 200;
inline constexpr int CHAR_LINES = 8;
// Bit 3 of the mode register turns the picture on.
inline constexpr uint8_t MODE_VIDEO_ENABLE = 0x08;

// The mode with this number, or null when the CGA has none.
const VideoMode* find_video_mode(uint8_t number);

}  // namespace pc
