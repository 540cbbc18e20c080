// SPDX-License-Identifier: MIT
#pragma once
// The fat-bit editor: a 50 x 25-dot piece of the screen shown ten times
// wider and seven times taller, painted and cleared cell by cell, and put
// back reduced to its own size.
//
//   zoom area    frame (7,7)-(513,187), the piece magnified in (10,10)-(510,185)
//   fat cursor   kept in 14..505 across and 12..182 down; its cell is
//                (x - 4, y - 3)-(x + 5, y + 3)
//   help box     (520,12)-(636,164), beside the zoom area (F10)
//   preview box  frame (526,6)-(584,39), the piece reduced in (530,10)-(580,35)
//
// The top-left 50 x 25 dots of work_bitmap hold the piece on the way in
// and out. Only the piece changes: the rest of the screen comes back from
// the copy saved on entry, which also stays the UNDO copy.

#include <cstdint>

namespace vellomatic {

inline constexpr int16_t FAT_PIECE_WIDTH = 50;
inline constexpr int16_t FAT_PIECE_HEIGHT = 25;

// Edits the piece whose top-left corner is (a, b) until Enter.
void fat_bit_editor(int16_t a, int16_t b);
void show_fat_bit_help();

// The steps of the editor on their own: the piece magnified into the zoom
// area, one cell painted or cleared around the fat cursor (x, y), and the
// edited picture reduced and put back at (a, b).
void zoom_in_piece(int16_t a, int16_t b);
void paint_fat_cell(int16_t x, int16_t y, bool set);
void zoom_out_piece(int16_t a, int16_t b);

}  // namespace vellomatic
