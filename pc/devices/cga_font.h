// SPDX-License-Identifier: MIT
#pragma once
// The CGA's character generator for its text modes: 256 glyphs of 8 x 8
// dots. Glyphs 00h..7Fh are those of the BIOS font; 80h..FFh are the PC's
// code page 437 letters, signs and box drawings, from the project's system
// font sheet (fonts/src/vga8.sheet).

#include <array>
#include <cstdint>

#include "pc/bios/video_font.h"

namespace pc {

extern const std::array<Glyph, 128> CGA_UPPER_GLYPHS;

// The glyph the CGA shows in a text mode for character `ch`.
inline const Glyph& cga_text_glyph(uint8_t ch) {
  return ch < ROM_GLYPHS ? rom_font()[ch] : CGA_UPPER_GLYPHS[size_t(ch - ROM_GLYPHS)];
}

}  // namespace pc
