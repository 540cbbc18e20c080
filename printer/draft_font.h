// SPDX-License-Identifier: MIT
#pragma once
// The printer's own face for printable characters (20h..7Eh): 5 x 7 dots
// in a cell of 1/10 in, the columns 1/60 in apart, as a draft-quality
// dot-matrix face prints them.

#include <array>
#include <cstdint>

namespace printer {

inline constexpr int DRAFT_COLUMNS = 5;

// The glyph's columns, bit 7 the top pin; blank for anything not printable.
std::array<uint8_t, DRAFT_COLUMNS> draft_glyph(uint8_t ch);

}  // namespace printer
