// SPDX-License-Identifier: MIT
// The "Graphic  Attributes" box (F6, and F3 of the category menu): each
// function key steps one drawing attribute and the sample panel shows the
// result at once. Only Enter or Continue closes it.

#include "programs/core/menu.h"
#include "programs/draw/graphics_menus.h"
#include "programs/draw/graphics_mode.h"
#include "programs/draw/graphics_state.h"
#include "programs/draw/menu_layout.h"
#include "programs/draw/seed_fill.h"
#include "programs/draw/spray.h"

namespace vellomatic {

namespace {

// This code both frames the button and is compared with the input. It must stay outside 1..8,
// which attribute_line takes for menu lines.
constexpr int16_t CONTINUE_CODE = 120;
constexpr int ATTRIBUTE_LINES = 8;

constexpr const char* LINES[ATTRIBUTE_LINES] = {
    "  F1 Pen Size",         "  F2 Line End Style",   "  F3 Line Dash Style",
    "  F4 (+) Fill Pattern", "  F5 (-) Fill Pattern", "  F6 Write Mode:",
    "  F7 Spray Pattern",    "  F8 Seed Pattern"};

// The order follows write_mode 0..7, the index into this table.
constexpr const char* WRITE_MODE_NAMES[] = {"N Replace", "N Overlay", "N Invert ", "N Erase ",
                                            "I Replace", "I Overlay", "I Invert ", "I Erase "};

// What the sample line can reach: the pen's top-left dot follows the line
// (324,66)-(324,124)-(467,124), so the widest pen (11 x 11) reaches 10 dots
// right of and below it, and arrowheads add barbs of 6 + 2 x 11 dots at 30
// degrees, 14 dots to each side of the line. Erasing only the area of the
// fill and the plain line would leave the larger sample's dots behind.
constexpr KernelRect SAMPLE_REACH{310, 58, 477, 148};

// Steps up to `top` and wraps to `bottom`.
int16_t step_up(int16_t value, int16_t top, int16_t bottom, int16_t by = 1) {
  // A value already above the top also returns to the bottom. The pen sizes, stepped by 2 from 1,
  // run 1, 3, 5, 7, 9, 11 and then 1 again.
  return value >= top ? bottom : int16_t(value + by);
}

// Changes graphics_state alone; the caller redraws the sample to make the step visible.
void step_attribute(int line) {
  GraphicsState& g = graphics_state;
  switch (line) {
    case 0:
      g.pen_width = step_up(g.pen_width, 11, 1, 2);
      g.pen_height = step_up(g.pen_height, 11, 1, 2);
      break;
    case 1: g.line_end_style = step_up(g.line_end_style, 2, 0); break;
    case 2: g.line_dash_style = step_up(g.line_dash_style, 7, 0); break;
    case 3: g.fill_pattern = step_up(g.fill_pattern, 31, 0); break;
    // The reverse of F4: 0 wraps to 31, so both keys run through the same 32 patterns.
    case 4: g.fill_pattern = g.fill_pattern <= 0 ? 31 : int16_t(g.fill_pattern - 1); break;
    case 5: g.write_mode = step_up(g.write_mode, 7, 0); break;
    case 6: g.spray_pattern = step_up(g.spray_pattern, 16, 0); break;
    // Pattern 0 makes the seed tool use its solid fill; 1..5 select the pattern fill.
    case 7: g.seed_pattern = step_up(g.seed_pattern, 5, 0); break;
    default: break;
  }
}

// The line selected by a key or a click, -1 for none.
int attribute_line(KeyCode key) {
  if (key >= 1 && key <= ATTRIBUTE_LINES) return key - 1;
  if (key >= KEY_F1 && key <= KEY_F8 && (key & 0xFF) == 0) return (key - KEY_F1) / 0x100;
  return -1;
}

}  // namespace

void show_attribute_sample() {
  gk_hide_cursor();
  apply_pen_attributes();
  gk_erase_rect(SAMPLE_REACH);
  gk_fill_rect(rect_of(336, 66, 467, 116), graphics_state.fill_pattern);
  gk_move_to(324, 66);
  gk_line_to(324, 124);
  gk_line_to(467, 124);
  gk_pen_normal();

  const KernelRect marks = rect_of(210, 111, 230, 142);
  gk_erase_rect(marks);
  gk_frame_rect(marks);
  plot_spray_mask(214, 114, graphics_state.spray_pattern);
  gk_move_to(210, 124);
  gk_line_to(230, 124);
  plot_seed_mask(216, 128, graphics_state.seed_pattern);
  gk_pen_normal();

  draw_box_text(173, 106, WRITE_MODE_NAMES[graphics_state.write_mode & 7]);
  gk_show_cursor();
}

void attribute_box() {
  open_graphics_box(ATTRIBUTE_BOX_RIGHT, 180, "  Graphic  Attributes", "  -------------------");
  for (int k = 0; k < ATTRIBUTE_LINES; ++k) draw_menu_line(k, LINES[k]);
  frame_button(CONTINUE_CODE);
  draw_box_text(45, 146, "Continue");
  draw_box_text(13, 162, "Press FUNCTION KEY for Selection");
  draw_box_text(13, 170, "ENTER to Continue ");
  show_attribute_sample();
  gk_move_cursor(5, 100);
  gk_show_cursor();
  for (;;) {
    const KeyCode key = menu_input({CONTINUE_CODE});
    if (key == KEY_ENTER || key == CONTINUE_CODE) break;
    const int line = attribute_line(key);
    if (line < 0) continue;
    step_attribute(line);
    show_attribute_sample();
  }
  close_graphics_box();
}

}  // namespace vellomatic
