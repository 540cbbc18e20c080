// SPDX-License-Identifier: MIT
#include "programs/draw/menu_layout.h"

#include "programs/core/hit_rects.h"
#include "programs/core/page.h"
#include "programs/draw/graphics_mode.h"

namespace vellomatic {

namespace {

// Draws the boxes of the graphics mode over a saved screen. Opening a box saves the screen, then
// clears, frames and titles the area; the caller adds lines, marks and buttons, and closing puts
// the screen back.
constexpr int16_t BOX_TOP = 32;
constexpr int16_t TEXT_X = 45;

}  // namespace

KernelRect rect_of(int16_t left, int16_t top, int16_t right, int16_t bottom) {
  KernelRect r;
  gk_set_rect(r, left, top, right, bottom);
  return r;
}

void open_graphics_box(int16_t right, int16_t bottom, const char* title, const char* dashes) {
  gk_hide_cursor();
  set_system_text();
  // Has to precede the erase, or the copy would hold the emptied box.
  save_screen();
  gk_hide_cursor();  // the copy shows it again
  gk_pen_normal();
  const KernelRect box = rect_of(0, BOX_TOP, right, bottom);
  gk_erase_rect(box);
  gk_frame_rect(box);
  draw_box_text(TEXT_X, 50, title);
  draw_box_text(TEXT_X, 58, dashes);
}

void close_graphics_box() {
  gk_hide_cursor();
  restore_screen();
  gk_show_cursor();
}

// Lines are 8 rows apart: k = 0 spans rows 59 to 66, k = 7 rows 115 to 122.
void draw_menu_line(int k, const char* text) {
  const KernelRect line_box = rect_of(15, int16_t(59 + 8 * k), 35, int16_t(66 + 8 * k));
  gk_frame_rect(line_box);
  draw_box_text(TEXT_X, int16_t(66 + 8 * k), text);
}

KernelRect mark_box(int k) { return rect_of(17, int16_t(61 + 8 * k), 33, int16_t(64 + 8 * k)); }

void frame_button(int16_t code) {
  // No stop at the first match: each rectangle with this code is framed.
  for (const HitRect& hit : hit_rects.menu_hit_rects)
    if (hit.code == code) gk_frame_rect(hit.rect);
}

void draw_box_text(int16_t x, int16_t y, const char* text) {
  gk_move_to(x, y);
  gk_draw_string(text);
}

}  // namespace vellomatic
