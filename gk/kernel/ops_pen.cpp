// SPDX-License-Identifier: MIT
// The pen: its position, lines and dots, and its attributes.

#include <algorithm>

#include "gk/kernel/handlers.h"

namespace gk {

namespace {

PenState& pen(Kernel& k) { return k.state().pen; }

WriteMode mode_of(int n) { return WriteMode(n & 7); }

void draw_with_pen(Kernel& k, const DotSet& dots) {
  k.paint_screen(dots, Ink::solid(pen(k).value), pen(k).mode);
}

}  // namespace

uint32_t gk_move_to(Kernel& k, const Args& a) {
  pen(k).at = Point{a.value(0), a.value(1)};
  return 0;
}

uint32_t gk_line_to(Kernel& k, const Args& a) {
  const Point to{a.value(0), a.value(1)};
  DotSet dots = k.new_figure();
  add_line(dots, pen(k).pen, pen(k).at, to);
  draw_with_pen(k, dots);
  pen(k).at = to;
  return 0;
}

uint32_t gk_get_pen(Kernel& k, const Args& a) {
  k.memory().write16(a.pointer(0), uint16_t(pen(k).at.x));
  k.memory().write16(a.pointer(2), uint16_t(pen(k).at.y));
  return 0;
}

uint32_t gk_plot(Kernel& k, const Args& a) {
  const Point at{a.value(0), a.value(1)};
  // One stamp of the pen is a rectangle: painted straight away. The pen of
  // one dot (the fills', the rotation's) takes the dot alone.
  const Pen& p = pen(k).pen;
  if (p.width == 1 && p.height == 1)
    apply_dot(k.screen(), k.drawing_limit(), at.x, at.y, pen(k).value, pen(k).mode);
  else
    k.paint_screen_rect(Box{at.x, at.y, at.x + p.width - 1, at.y + p.height - 1},
                        Ink::solid(pen(k).value), pen(k).mode);
  pen(k).at = at;
  return 0;
}

std::optional<ClipRect> gk_plot_reach(Kernel& k, const Args& a) {
  const Pen& p = pen(k).pen;
  const int x = a.value(0), y = a.value(1);
  return ClipRect{x, y, x + p.width - 1, y + p.height - 1};
}

std::optional<ClipRect> gk_get_pixel_reach(Kernel&, const Args& a) {
  const int x = a.value(0), y = a.value(1);
  return ClipRect{x, y, x, y};
}

// Dots outside the screen answer set, so that fills stop at its edges.
uint32_t gk_get_pixel(Kernel& k, const Args& a) {
  const int x = a.value(0), y = a.value(1);
  if (!SCREEN_RECT.contains(x, y)) return 1;
  return k.screen().get(x, y) ? 1 : 0;
}

uint32_t gk_set_pen_size(Kernel& k, const Args& a) {
  pen(k).pen.width = std::clamp(a.value(0), 1, PEN_SIZE_MAX);
  pen(k).pen.height = std::clamp(a.value(1), 1, PEN_SIZE_MAX);
  return 0;
}

uint32_t gk_set_pen_mode(Kernel& k, const Args& a) {
  pen(k).mode = mode_of(a.value(0));
  return 0;
}

uint32_t gk_set_line_end(Kernel& k, const Args& a) {
  const int end = a.value(0);
  pen(k).pen.end = end >= LINE_END_PLAIN && end <= LINE_END_ARROWS ? end : LINE_END_PLAIN;
  return 0;
}

uint32_t gk_set_line_dash(Kernel& k, const Args& a) {
  pen(k).pen.dash = a.value(0) & 7;
  return 0;
}

uint32_t gk_set_pen_value(Kernel& k, const Args& a) {
  pen(k).value = a.value(0) != 0;
  return 0;
}

// The normal pen: 1 x 1, plain ends, solid, drawing set dots in N Replace.
// The position stays.
uint32_t gk_pen_normal(Kernel& k, const Args&) {
  pen(k).pen = Pen{};
  pen(k).value = true;
  pen(k).mode = N_REPLACE;
  return 0;
}

uint32_t gk_set_fill_mode(Kernel& k, const Args& a) {
  k.state().fill_mode = mode_of(a.value(0));
  return 0;
}

}  // namespace gk
