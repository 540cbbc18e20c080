// SPDX-License-Identifier: MIT
// The polygon ("7"): each left click (or Ins) adds a vertex, marked by one
// dot; the right button (or Del) closes the polygon, takes the marks away
// and draws it in its style. The tool then waits for the next polygon.

#include <array>
#include <span>

#include "programs/draw/graphics_mode.h"
#include "programs/draw/graphics_state.h"
#include "programs/draw/status_line.h"
#include "programs/draw/tool_input.h"
#include "programs/draw/tools.h"

namespace vellomatic {

namespace {

constexpr int POLYGON_MAX_POINTS = 100;

struct Polygon {
  std::array<KernelPoint, POLYGON_MAX_POINTS> vertices{};
  int count = 0;
};

// A vertex beyond the hundredth is not taken and gets no mark: a mark
// without a vertex would stay on the screen when the polygon is drawn.
void add_vertex(Polygon& p, KernelPoint at) {
  if (p.count >= POLYGON_MAX_POINTS) return;
  p.vertices[size_t(p.count++)] = at;
  gk_hide_cursor();
  gk_set_pen_mode(N_REPLACE);
  gk_plot(at.x, at.y);
  gk_show_cursor();
}

void finish(Polygon& p) {
  gk_hide_cursor();
  const PolygonRange range{0, int16_t(p.count - 1)};
  const std::span<const KernelPoint> points(p.vertices.data(), size_t(p.count));
  gk_set_pen_mode(N_ERASE);
  gk_frame_poly(range, points);
  apply_pen_attributes();
  const int16_t style = graphics_state.polygon_style;
  if (style == FILL || style == FILL_AND_OUTLINE)
    gk_fill_poly(range, points, graphics_state.fill_pattern);
  if (style == OUTLINE || style == FILL_AND_OUTLINE) gk_frame_poly(range, points);
  gk_pen_normal();
  gk_set_pen_mode(N_INVERT);
  gk_show_cursor();
  p.count = 0;
}

}  // namespace

KeyCode polygon_tool() {
  gk_show_cursor();
  cursor_x = graphics_state.last_x;
  cursor_y = graphics_state.last_y;
  gk_move_cursor(cursor_x, cursor_y);
  gk_set_pen_mode(N_INVERT);
  Polygon polygon;
  StatusButton lit = NONE;
  for (;;) {
    const ToolEvent ev = next_tool_event(lit, STATUS_ROW);
    if (ev.ending) return leave_tool_at_cursor(ev.ending);
    if (ev.in.buttons == MOUSE_LEFT) add_vertex(polygon, {cursor_x, cursor_y});
    if (ev.in.buttons == MOUSE_RIGHT) finish(polygon);
  }
}

}  // namespace vellomatic
