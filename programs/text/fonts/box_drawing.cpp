// SPDX-License-Identifier: MIT
#include "programs/text/fonts/box_drawing.h"

#include <cstdlib>

#include "programs/core/menu.h"

namespace vellomatic {

namespace {

// Turns cell coordinates and corner rectangles into kernel drawing calls. The two- and three-digit
// drawers split a value by division and hand each digit to draw_digit_at_cell, while the area
// functions convert their corners through kernel_rect first.
KernelRect kernel_rect(const ScreenArea& area) {
  KernelRect rect;
  gk_set_rect(rect, area.left, area.top, area.right, area.bottom);
  return rect;
}

}  // namespace

void draw_cell_texts(std::span<const CellText> texts) {
  for (const CellText& t : texts) draw_text_at_cell(t.column, t.row, t.text);
}

void draw_digit_at_cell(int column, int row, int digit) {
  gk_move_to(int16_t(CELL_W * column), int16_t(CELL_H * row));
  gk_draw_char(int16_t('0' + digit));
}

// A font header byte is signed; a negative value shows its magnitude.
void draw_two_digits_at_cell(int column, int row, int value) {
  const int magnitude = std::abs(value);
  // The remainder keeps the tens to a single digit when the magnitude passes 99: -345 becomes 345
  // and shows as 45.
  draw_digit_at_cell(column, row, (magnitude / 10) % 10);
  draw_digit_at_cell(column + 1, row, magnitude % 10);
}

void draw_three_digits_at_cell(int column, int row, int value) {
  draw_digit_at_cell(column, row, (value / 100) % 10);
  draw_digit_at_cell(column + 1, row, (value / 10) % 10);
  draw_digit_at_cell(column + 2, row, value % 10);
}

void frame_area(const ScreenArea& area) { gk_frame_rect(kernel_rect(area)); }
void erase_area(const ScreenArea& area) { gk_erase_rect(kernel_rect(area)); }

}  // namespace vellomatic
