// SPDX-License-Identifier: MIT
// The rubber-band line ("2"), rays (Alt/2) and the k-line ("3"): a line
// from the anchor that follows the cursor. Rays leave a line at every
// position of the drag; the k-line snaps to the horizontal or vertical.

#include "programs/draw/graphics_mode.h"
#include "programs/draw/graphics_state.h"
#include "programs/draw/tool_input.h"
#include "programs/draw/tools.h"
#include "programs/draw/tracking_loop.h"

namespace vellomatic {

namespace {

void line(KernelPoint from, KernelPoint to) {
  gk_move_to(from.x, from.y);
  gk_line_to(to.x, to.y);
}

int distance(int a, int b) { return a > b ? a - b : b - a; }

// The k-line's end: vertical when the cursor is farther from the anchor
// vertically than horizontally, else horizontal (a tie is horizontal).
KernelPoint snapped(KernelPoint anchor, KernelPoint p) {
  if (distance(p.x, anchor.x) < distance(p.y, anchor.y)) return {anchor.x, p.y};
  return {p.x, anchor.y};
}

KernelPoint clamped(KernelPoint p) { return {clamp_screen_x(p.x), clamp_screen_y(p.y)}; }

void drag_line(KernelPoint anchor, LineKind kind) {
  const bool rays = kind == LineKind::RAYS;
  KernelPoint end = anchor, old = anchor, at = anchor;
  gk_move_cursor(anchor.x, anchor.y);
  gk_show_cursor();
  line(anchor, anchor);
  MouseButtons buttons = MOUSE_LEFT;
  do {
    gk_pen_normal();
    gk_set_pen_mode(rays ? N_REPLACE : N_INVERT);
    const ToolInput in = poll_tool_input(at.x, at.y);
    if (in.nothing_new()) continue;
    buttons = in.ends ? KEY_MOVED : in.buttons;
    end = clamped(kind == LineKind::K_LINE ? snapped(anchor, at) : at);
    at = clamped(at);
    gk_hide_cursor();
    line(anchor, old);
    line(anchor, end);
    gk_move_cursor(at.x, at.y);
    gk_show_cursor();
    old = end;
  } while (buttons == MOUSE_LEFT);
  cursor_x = at.x;
  cursor_y = at.y;
  if (rays) return;
  line(anchor, old);
  apply_pen_attributes();
  gk_hide_cursor();
  line(anchor, end);
  gk_show_cursor();
  gk_pen_normal();
  gk_set_pen_mode(N_INVERT);
}

void band_line(KernelPoint anchor) { drag_line(anchor, LineKind::LINE); }
void band_rays(KernelPoint anchor) { drag_line(anchor, LineKind::RAYS); }
void band_k_line(KernelPoint anchor) { drag_line(anchor, LineKind::K_LINE); }

}  // namespace

KeyCode line_tool(LineKind kind) {
  return tracking_loop(kind == LineKind::RAYS ? band_rays : band_line);
}
KeyCode k_line_tool() { return tracking_loop(band_k_line); }

}  // namespace vellomatic
