// SPDX-License-Identifier: MIT
#pragma once
// The BIOS's 8x8 character font for the graphics modes: glyphs 00h..7Fh,
// eight bytes each, top line first, most significant bit leftmost. Glyphs
// 80h..FFh come from the table that vector 1Fh points at, as on the PC.

#include <array>
#include <cstdint>

#include "pc/memory.h"

namespace pc {

using Glyph = std::array<uint8_t, 8>;
inline constexpr int ROM_GLYPHS = 128;
// Where the BIOS keeps the font in the ROM, for programs that read it there.
inline constexpr FarPtr ROM_FONT_ADDRESS{0xFA6E, ROM_SEGMENT};
// Vector 1Fh: the font of characters 80h..FFh.
inline constexpr uint8_t EXTRA_FONT_VECTOR = 0x1F;

const std::array<Glyph, ROM_GLYPHS>& rom_font();

// The glyph of a character: the ROM font below 80h, the table at vector 1Fh
// above it (blank while that vector is null).
Glyph glyph_for(const Memory& memory, uint8_t ch);
// The character whose glyph matches, or 0 when none does.
uint8_t find_char(const Memory& memory, const Glyph& glyph);

}  // namespace pc
