// SPDX-License-Identifier: MIT
#include "programs/draw/dragged_rect.h"

#include "programs/draw/graphics_state.h"
#include "programs/draw/tracking_loop.h"

namespace vellomatic {

// Runs a step on a rectangle once drag_rect_band has given its end, then sets N Invert again after
// gk_pen_normal, so the pen is left in that mode.
void on_dragged_rect(KernelPoint anchor, int16_t bottom, RectStep step) {
  const KernelPoint end = drag_rect_band(anchor, bottom);
  gk_hide_cursor();
  gk_set_pen_mode(N_INVERT);
  step(anchor, end);
  gk_show_cursor();
  gk_pen_normal();
  gk_set_pen_mode(N_INVERT);
  cursor_x = end.x;
  cursor_y = end.y;
}

}  // namespace vellomatic
