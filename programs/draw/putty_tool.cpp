// SPDX-License-Identifier: MIT
#include "programs/draw/putty_tool.h"

#include "programs/core/program.h"
#include "programs/draw/dragged_rect.h"
#include "programs/draw/graphics_mode.h"
#include "programs/draw/graphics_state.h"
#include "programs/draw/stamp_tool.h"
#include "programs/draw/status_line.h"
#include "programs/draw/tool_input.h"
#include "programs/draw/tracking_loop.h"

namespace vellomatic {

KernelRect putty_rect;

namespace {

constexpr int16_t SCREEN_BOTTOM = 199;
// The putty's target stays above the status line's separator.
constexpr int16_t PUT_BOTTOM = 186;

// The right button or Del in the putty tool: one put, under its own name;
// the tool then drags rubber bands again.
void put_from_putty_tool() {
  show_tool_name(CMD_PUT_PUTTY);
  put_putty_tool();
  show_tool_name(graphics_state.putty_cut == 1 ? CMD_DRAG_PUTTY : CMD_COPY_PUTTY);
  gk_set_pen_mode(N_INVERT);
}

}  // namespace

KeyCode putty_tool() {
  clear_stamp();
  return tracking_loop(select_putty, put_from_putty_tool);
}

void select_putty(KernelPoint anchor) { on_dragged_rect(anchor, SCREEN_BOTTOM, copy_putty); }

// One rectangle dragged and the putty stretched into it; a key outside the
// drawing tools' table, or a click on a status-line field, leaves without
// a put and answers that key (0 after a put).
KeyCode put_putty_tool() {
  clear_stamp();
  begin_tracking();
  StatusButton lit = NONE;
  for (;;) {
    const ToolEvent ev = next_tool_event(lit, STATUS_ROW);
    if (ev.ending) return leave_tool_at_cursor(ev.ending);
    if (ev.in.buttons == MOUSE_LEFT) {
      put_putty(KernelPoint{ev.in.mouse_x, ev.in.mouse_y});
      return leave_tool_at_cursor(0);
    }
  }
}

void put_putty(KernelPoint anchor) { on_dragged_rect(anchor, PUT_BOTTOM, stretch_putty); }

void copy_putty(KernelPoint anchor, KernelPoint end) {
  putty_rect = KernelRect{anchor.x, anchor.y, end.x, end.y};
  const ProgramState& p = program_state;
  gk_copy_bits(p.screen_bitmap, p.work_bitmap, putty_rect, putty_rect, putty_rect, 0);
  if (graphics_state.putty_cut == 1) gk_erase_rect(putty_rect);
}

void stretch_putty(KernelPoint anchor, KernelPoint end) {
  const KernelRect target{anchor.x, anchor.y, end.x, end.y};
  const ProgramState& p = program_state;
  gk_stretch_bits(p.work_bitmap, p.screen_bitmap, putty_rect, target, target,
                  graphics_state.write_mode);
}

void reset_putty() { putty_rect = KernelRect{}; }

}  // namespace vellomatic
