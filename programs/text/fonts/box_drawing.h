// SPDX-License-Identifier: MIT
#pragma once
// Small drawing steps shared by the font option boxes: single digits at a
// cell, framed rectangles and erased areas given by their corners.

#include <cstdint>
#include <span>
#include <string_view>

#include "programs/kernel/gk.h"

namespace vellomatic {

// A rectangle of the screen given by its corners, inclusive.
struct ScreenArea {
  int16_t left, top, right, bottom;
};

// A fixed text of a box and the cell it starts at.
struct CellText {
  int column, row;
  std::string_view text;
};

void draw_cell_texts(std::span<const CellText> texts);

// Draws the decimal digit `digit` (0..9) at cell (column, row).
void draw_digit_at_cell(int column, int row, int digit);
// The tens and units digits of `value` at cells (column, row) and
// (column + 1, row).
void draw_two_digits_at_cell(int column, int row, int value);
// A value 0..999 as hundreds, tens and units at cells (column, row) to
// (column + 2, row).
void draw_three_digits_at_cell(int column, int row, int value);

void frame_area(const ScreenArea& area);
void erase_area(const ScreenArea& area);

}  // namespace vellomatic
