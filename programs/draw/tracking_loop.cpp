// SPDX-License-Identifier: MIT
#include "programs/draw/tracking_loop.h"

#include "programs/draw/graphics_mode.h"
#include "programs/draw/graphics_state.h"
#include "programs/draw/status_line.h"
#include "programs/draw/tool_input.h"

namespace vellomatic {

// Runs the shared pointer loop: a tool event either ends the tool, hands a left press to the
// caller's band routine, or hands a right press to its finish routine when one was given.
void begin_tracking() {
  gk_show_cursor();
  cursor_x = graphics_state.last_x;
  cursor_y = graphics_state.last_y;
  gk_move_cursor(cursor_x, cursor_y);
  gk_set_pen_mode(N_INVERT);
}

KeyCode tracking_loop(BandRoutine band, FinishRoutine finish) {
  begin_tracking();
  StatusButton lit = NONE;
  for (;;) {
    const ToolEvent ev = next_tool_event(lit, STATUS_ROW);
    // The ending is tested before the buttons, so an event that carries an ending key starts no
    // drag.
    if (ev.ending) return leave_tool_at_cursor(ev.ending);
    if (ev.in.buttons == MOUSE_LEFT)
      band(KernelPoint{ev.in.mouse_x, ev.in.mouse_y});
    else if (ev.in.buttons == MOUSE_RIGHT && finish)
      finish();
  }
}

}  // namespace vellomatic
