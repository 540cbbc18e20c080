// SPDX-License-Identifier: MIT
// The pencil ("1"): a freehand stroke with the user's pen, a chain of
// lines from each polled point to the next. The right button or Del erases
// with the same pen; Ins draws one pen-sized dot at the cursor.

#include "programs/draw/graphics_mode.h"
#include "programs/draw/graphics_state.h"
#include "programs/draw/status_line.h"
#include "programs/draw/tool_input.h"
#include "programs/draw/tools.h"

namespace vellomatic {

namespace {

constexpr KeyCode KEY_DEL = 0x5300;

struct Stroke {
  KernelPoint prev;
  bool begun = false;       // a line or dot has been drawn, or a key moved
  bool first_event = true;  // no input event yet since the tool started
};

void draw_step(Stroke& s, KernelPoint point, bool erase) {
  apply_pen_attributes();
  if (erase) gk_set_pen_mode(N_ERASE);
  gk_hide_cursor();
  if (point == s.prev) {
    gk_plot(point.x, point.y);
  } else {
    if (!s.begun) {
      if (s.first_event)
        gk_move_to(point.x, point.y);
      else
        gk_move_to(graphics_state.last_x, graphics_state.last_y);
    }
    gk_line_to(point.x, point.y);
  }
  s.begun = true;
  if (erase) gk_set_pen_mode(N_INVERT);
  gk_show_cursor();
}

}  // namespace

KeyCode pencil_tool() {
  gk_show_cursor();
  cursor_x = graphics_state.last_x;
  cursor_y = graphics_state.last_y;
  Stroke stroke{{cursor_x, cursor_y}};
  gk_move_to(cursor_x, cursor_y);
  gk_move_cursor(cursor_x, cursor_y);
  StatusButton lit = NONE;
  KeyCode ending = 0;
  while (!ending) {
    const ToolEvent ev = next_tool_event(lit, STATUS_ROW);
    ending = ev.ending;
    if (ending) break;
    if (plain_cursor_key(ev.in.key) || ev.in.key == KEY_DEL) stroke.begun = true;
    const KernelPoint point{cursor_x, cursor_y};
    if (ev.in.buttons == MOUSE_LEFT || ev.in.buttons == MOUSE_RIGHT)
      draw_step(stroke, point, ev.in.buttons == MOUSE_RIGHT);
    stroke.first_event = false;
    stroke.prev = point;
    gk_move_to(point.x, point.y);
  }
  graphics_state.last_x = cursor_x;
  graphics_state.last_y = cursor_y;
  gk_pen_normal();
  return ending;
}

}  // namespace vellomatic
