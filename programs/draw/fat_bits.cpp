// SPDX-License-Identifier: MIT
#include "programs/draw/fat_bits.h"

#include "programs/draw/fat_bit_editor.h"
#include "programs/draw/graphics_mode.h"
#include "programs/draw/graphics_state.h"
#include "programs/draw/status_line.h"
#include "programs/draw/tool_input.h"
#include "programs/kernel/gk.h"

namespace vellomatic {

namespace {

constexpr int16_t PEN_INVERT = 2;
constexpr KeyCode KEY_INS = 0x5200;
constexpr KeyCode KEY_DEL = 0x5300;

// The piece's outline in N Invert: the frame, and its corner dot again, so
// drawing it twice takes it away.
void toggle_outline(int16_t x, int16_t y) {
  KernelRect frame;
  gk_set_rect(frame, x, y, int16_t(x + FAT_PIECE_WIDTH), int16_t(y + FAT_PIECE_HEIGHT));
  gk_frame_rect(frame);
  gk_plot(x, y);
}

// The value of an input event while the piece is chosen: the cursor keys of
// the drawing tools move it (shifted ones too, without choosing), Ins
// chooses, Del and every other key do nothing but what they move.
MouseButtons choice_value(const ToolInput& in) {
  if (in.key == 0) return in.buttons;
  if (in.key == KEY_INS) return MOUSE_LEFT;
  if (in.key == KEY_DEL) return MOUSE_RIGHT;
  return KEY_MOVED;
}

}  // namespace

void fat_bits() {
  gk_hide_cursor();
  cursor_x = graphics_state.last_x;
  cursor_y = graphics_state.last_y;
  gk_set_pen_mode(PEN_INVERT);
  toggle_outline(cursor_x, cursor_y);
  gk_move_cursor(cursor_x, cursor_y);
  gk_set_cursor_style(CURSOR_ARROW);
  gk_show_cursor();

  for (;;) {
    const int16_t old_x = cursor_x, old_y = cursor_y;
    const ToolInput in = poll_tool_input(cursor_x, cursor_y);
    if (in.ends) {
      cursor_x = in.mouse_x;
      cursor_y = in.mouse_y;
    }
    const MouseButtons value = choice_value(in);
    if (value < 0) continue;
    cursor_x = clamp_screen_x(cursor_x);
    cursor_y = clamp_screen_y(cursor_y);
    gk_move_cursor(cursor_x, cursor_y);
    gk_hide_cursor();
    toggle_outline(old_x, old_y);
    if (value == MOUSE_LEFT) break;
    toggle_outline(cursor_x, cursor_y);
    gk_show_cursor();
  }

  fat_bit_editor(cursor_x, cursor_y);
  draw_status_line();
  gk_set_cursor_style(CURSOR_DRAWING);
}

}  // namespace vellomatic
