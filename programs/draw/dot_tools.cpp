// SPDX-License-Identifier: MIT
// The three tools that work dot by dot rather than by shapes: the seed
// fill, the spray can and the eraser. They share one input loop: they start
// at (100,100) and leave last_x/last_y alone, draw on every event with the
// left button (moved or not), ignore the right button and Del, and a left
// click on a status-line field ends them without drawing.

#include "programs/draw/graphics_mode.h"
#include "programs/draw/graphics_state.h"
#include "programs/draw/seed_fill.h"
#include "programs/draw/spray.h"
#include "programs/draw/status_line.h"
#include "programs/draw/tool_input.h"
#include "programs/draw/tools.h"

namespace vellomatic {

namespace {

constexpr int16_t START_X = 100;
constexpr int16_t START_Y = 100;
constexpr int16_t DRAWING_BOTTOM = 187;

template <class Draw>
KeyCode dot_tool_loop(int16_t status_row, Draw draw) {
  gk_show_cursor();
  cursor_x = START_X;
  cursor_y = START_Y;
  gk_move_cursor(cursor_x, cursor_y);
  StatusButton lit = NONE;
  for (;;) {
    const ToolEvent ev = next_tool_event(lit, status_row);
    if (ev.ending) return ev.ending;
    if (ev.in.buttons == MOUSE_LEFT) draw(cursor_x, cursor_y);
  }
}

// A seed below the drawing area would start a fill on dots that the clip
// keeps it from setting, so it is not taken.
void fill_at(int16_t x, int16_t y) {
  if (y > DRAWING_BOTTOM) return;
  gk_hide_cursor();
  show_tool_name(NAME_FILL_RUNNING);
  // The name shows the cursor again; off the screen it costs the fill
  // nothing, where shown the kernel would lift it around every dot.
  gk_hide_cursor();
  if (graphics_state.seed_pattern == 0)
    solid_seed_fill(x, y);
  else
    pattern_seed_fill(x, y);
  show_tool_name(CMD_SEED_FILL);
  gk_show_cursor();
}

void spray_at(int16_t x, int16_t y, int pattern) {
  apply_pen_attributes();
  gk_hide_cursor();
  draw_spray(x, y, pattern);
  gk_show_cursor();
}

void erase_at(int16_t x, int16_t y) {
  gk_hide_cursor();
  KernelRect cell;
  gk_set_rect(cell, int16_t(x - 4), int16_t(y - 3), int16_t(x + 5), int16_t(y + 3));
  gk_fill_rect(cell, 0);
  gk_show_cursor();
}

}  // namespace

KeyCode seed_fill_tool() {
  const KeyCode key = dot_tool_loop(SEED_STATUS_ROW, fill_at);
  gk_pen_normal();
  return key;
}

KeyCode spray_tool(int pattern) {
  const KeyCode key =
      dot_tool_loop(STATUS_ROW, [pattern](int16_t x, int16_t y) { spray_at(x, y, pattern); });
  gk_pen_normal();
  return key;
}

KeyCode eraser_tool() {
  gk_set_cursor_style(CURSOR_SQUARE);
  const KeyCode key = dot_tool_loop(STATUS_ROW, erase_at);
  gk_set_cursor_style(CURSOR_DRAWING);
  gk_pen_normal();
  return key;
}

}  // namespace vellomatic
