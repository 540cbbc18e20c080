// SPDX-License-Identifier: MIT
#pragma once
// The picture the CGA shows, as 640 x 200 dots (lit or dark), worked out
// from video memory and the adapter's registers the way the hardware does:
//
//   mode register 3D8h  bit 3 video enable (clear: a dark screen)
//                       bit 1 graphics, bit 4 with it 640 dots a line
//                       (mode 6); without it 320 pixels of 2 bits, each
//                       shown as two dots, lit when not colour 0
//                       bit 0 text of 80 columns, else 40 (two dots wide)
//                       bit 5 attribute bit 7 blinks instead of brightening
//   CRTC 0Ch/0Dh        text start address in character cells
//   CRTC 0Ah/0Bh        cursor start (bit 5: no cursor) and end lines
//   CRTC 0Eh/0Fh        cursor address
//
// Text cells are 8 x 8 dots drawn with the BIOS's 8x8 font (characters
// 80h..FFh, which it does not have, show blank). A dot of a cell is lit
// where the glyph has a dot and the foreground is not black, or where it has
// none and the background is not black.

#include <array>
#include <cstddef>
#include <cstdint>

namespace pc {
class Machine;
}

namespace host {

struct ScreenDots {
  static constexpr int WIDTH = 640;
  static constexpr int HEIGHT = 200;
  std::array<uint8_t, WIDTH * HEIGHT> dots{};  // 1 lit, 0 dark

  bool at(int x, int y) const { return dots[std::size_t(y * WIDTH + x)] != 0; }
  void set(int x, int y, bool lit) { dots[std::size_t(y * WIDTH + x)] = lit ? 1 : 0; }
  friend bool operator==(const ScreenDots&, const ScreenDots&) = default;
};

struct RenderOptions {
  bool cursor = false;  // draw the text cursor (the window does, pictures do not)
};

ScreenDots render_screen(pc::Machine& machine, RenderOptions options = {});

}  // namespace host
