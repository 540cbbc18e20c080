// SPDX-License-Identifier: MIT
// Rectangles, rounded rectangles, ovals and polygons: frames with the pen
// in the pen mode, fills with a pattern in the fill mode.

#include <algorithm>
#include <vector>

#include "gk/kernel/handlers.h"
#include "gk/raster/shape_frame.h"
#include "gk/raster/shape_rows.h"

namespace gk {

namespace {

// Polygons longer than this are refused: no drawing needs more vertices,
// and a hostile range must not make the kernel walk all of memory.
constexpr int POLYGON_POINTS_MAX = 8192;

Shape shape_at(Kernel& k, const Args& a, ShapeKind kind) {
  return Shape{kind, read_rect(k.memory(), a.pointer(0)).box(), 0, 0};
}

Shape round_rect_at(Kernel& k, const Args& a) {
  Shape s = shape_at(k, a, ShapeKind::RoundRect);
  s.corner_width = a.value(2);
  s.corner_height = a.value(3);
  return s;
}

// A rectangle's frame is four bands: the pen's height of whole rows at the
// top and at the bottom, and the pen's width of columns on each side of the
// rows between. Painted as rectangles that do not meet, each dot changes
// once, as from the figure. A rectangle too small for an inside is solid.
void frame_rect(Kernel& k, const Box& b, int pen_width, int pen_height, const Ink& ink,
                WriteMode mode) {
  const int mid_top = b.top + pen_height, mid_bottom = b.bottom - pen_height;
  if (mid_top > mid_bottom || b.left + pen_width > b.right - pen_width) {
    k.paint_screen_rect(b, ink, mode);
    return;
  }
  k.paint_screen_rect(Box{b.left, b.top, b.right, mid_top - 1}, ink, mode);
  k.paint_screen_rect(Box{b.left, mid_top, b.left + pen_width - 1, mid_bottom}, ink, mode);
  k.paint_screen_rect(Box{b.right - pen_width + 1, mid_top, b.right, mid_bottom}, ink, mode);
  k.paint_screen_rect(Box{b.left, mid_bottom + 1, b.right, b.bottom}, ink, mode);
}

void frame(Kernel& k, const Shape& s) {
  const PenState& p = k.state().pen;
  if (s.kind == ShapeKind::Rect && p.pen.width >= 1 && p.pen.height >= 1) {
    frame_rect(k, s.box, p.pen.width, p.pen.height, Ink::solid(p.value), p.mode);
    return;
  }
  paint_shape_frame(k.screen(), k.drawing_limit(), s, p.pen.width, p.pen.height,
                    Ink::solid(p.value), p.mode);
}

void fill(Kernel& k, const Shape& s, int pattern) {
  if (s.kind == ShapeKind::Rect) {
    k.paint_screen_rect(s.box, Ink::of_pattern(pattern), k.state().fill_mode);
    return;
  }
  // One run a row, the rows inside the limit worked out together.
  const ClipRect limit = k.drawing_limit();
  const ShapeRows rows(s, std::max(s.box.top, limit.top), std::min(s.box.bottom, limit.bottom));
  paint_rows(k.screen(), limit, rows.first(), rows.last(), rows, Ink::of_pattern(pattern),
             k.state().fill_mode);
}

// The vertices named by a range record (first index, last index) into an
// array of (x, y) word pairs.
std::vector<Point> polygon_at(Kernel& k, const Args& a) {
  const pc::FarPtr range = a.pointer(1), points = a.pointer(3);
  const int first = int16_t(k.memory().read16(range));
  const int last = int16_t(k.memory().read16(range.plus(2)));
  std::vector<Point> out;
  if (first < 0 || last < first || last - first >= POLYGON_POINTS_MAX) return out;
  for (int i = first; i <= last; ++i)
    out.push_back(read_point(k.memory(), pc::FarPtr{uint16_t(points.offset + 4 * i), points.segment}));
  return out;
}

}  // namespace

uint32_t gk_erase_rect(Kernel& k, const Args& a) {
  k.paint_screen_rect(shape_at(k, a, ShapeKind::Rect).box, Ink::solid(false), N_REPLACE);
  return 0;
}

uint32_t gk_frame_rect(Kernel& k, const Args& a) {
  frame(k, shape_at(k, a, ShapeKind::Rect));
  return 0;
}

uint32_t gk_fill_rect(Kernel& k, const Args& a) {
  fill(k, shape_at(k, a, ShapeKind::Rect), a.value(2));
  return 0;
}

uint32_t gk_frame_round_rect(Kernel& k, const Args& a) {
  frame(k, round_rect_at(k, a));
  return 0;
}

uint32_t gk_fill_round_rect(Kernel& k, const Args& a) {
  fill(k, round_rect_at(k, a), a.value(4));
  return 0;
}

uint32_t gk_frame_oval(Kernel& k, const Args& a) {
  frame(k, shape_at(k, a, ShapeKind::Oval));
  return 0;
}

uint32_t gk_fill_oval(Kernel& k, const Args& a) {
  fill(k, shape_at(k, a, ShapeKind::Oval), a.value(2));
  return 0;
}

uint32_t gk_frame_poly(Kernel& k, const Args& a) {
  const std::vector<Point> points = polygon_at(k, a);
  const PenState& p = k.state().pen;
  // The pen's stamps reach right and down from each point of the outline.
  ClipRect reach = bounds_of(points);
  if (!reach.empty()) {
    reach.right += p.pen.width - 1;
    reach.bottom += p.pen.height - 1;
  }
  FigureMask mask(reach.intersect(k.drawing_limit()));
  add_closed_polyline(mask, p.pen, points);
  mask.paint(k.screen(), Ink::solid(p.value), p.mode);
  return 0;
}

uint32_t gk_fill_poly(Kernel& k, const Args& a) {
  const std::vector<Point> points = polygon_at(k, a);
  FigureMask mask(bounds_of(points).intersect(k.drawing_limit()));
  add_polygon_fill(mask, points);
  mask.paint(k.screen(), Ink::of_pattern(a.value(5)), k.state().fill_mode);
  return 0;
}

}  // namespace gk
