// SPDX-License-Identifier: MIT
#pragma once
// The screen and icon transforms work on a ByteBlock: whole byte columns by
// whole pairs of screen lines. Pair p is lines 2p and 2p + 1, which the CGA
// keeps at offset 80 p of its even and of its odd bank. Both ends are
// exclusive. The whole window is columns 0..80 by pairs 0..94 (lines
// 0..187), so the status line is never touched.

#include <cstdint>

#include "programs/print/selection_rect.h"

namespace vellomatic {

struct ByteBlock {
  int16_t start_col = 0;
  int16_t end_col = 0;
  int16_t start_pair = 0;
  int16_t end_pair = 0;
};

inline constexpr ByteBlock WHOLE_SCREEN_BLOCK{0, 80, 0, 94};

// The block of an icon: its rectangle snapped down to 8-dot columns and to
// even lines, kept inside the window.
ByteBlock icon_block(const SelectionRect& rect);

// Each changes the screen inside the block and then takes the screen into
// the page.
void invert_block(const ByteBlock& block);  // ScreenSave stays as it was
// Both flips build the result in ScreenSave and restore the screen from
// it: ScreenSave must hold the screen (the box that led here saved it), and
// holds the flipped screen afterwards.
void flip_block_vertical(const ByteBlock& block);
void flip_block_horizontal(const ByteBlock& block);

}  // namespace vellomatic
