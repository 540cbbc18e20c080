// SPDX-License-Identifier: MIT
#include "gk/raster/shapes.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "gk/raster/line_rows.h"

namespace gk {

namespace {

// Row y of the oval inscribed in `box`: the dots whose centres lie inside
// the ellipse, and at least the middle dot (or two) so that thin ovals
// stay connected.
Run oval_row(const Box& box, int y) {
  const double half_w = (box.right - box.left + 1) / 2.0;
  const double half_h = (box.bottom - box.top + 1) / 2.0;
  const double centre_x = box.left + half_w - 0.5;  // a dot index, maybe a half
  const double dy = (y + 0.5) - (box.top + half_h);
  const double t = dy / half_h;
  const double reach = half_w * std::sqrt(std::max(0.0, 1.0 - t * t));
  Run r{int(std::ceil(centre_x - reach)), int(std::floor(centre_x + reach))};
  if (r.empty()) r = Run{int(std::floor(centre_x)), int(std::ceil(centre_x))};
  return r;
}

Run round_rect_row(const Shape& s, int y) {
  const Box& b = s.box;
  const int cw = std::clamp(s.corner_width, 0, b.right - b.left + 1);
  const int ch = std::clamp(s.corner_height, 0, b.bottom - b.top + 1);
  if (cw < 2 || ch < 2) return Run{b.left, b.right};
  int corner_row = -1;
  if (y - b.top < ch / 2) corner_row = y - b.top;
  if (b.bottom - y < ch / 2) corner_row = ch - 1 - (b.bottom - y);
  if (corner_row < 0) return Run{b.left, b.right};
  const Run c = oval_row(Box{0, 0, cw - 1, ch - 1}, corner_row);
  return Run{b.left + c.x0, b.right - (cw - 1 - c.x1)};
}

}  // namespace

Box sorted_box(int x0, int y0, int x1, int y1) {
  return Box{std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1)};
}

Run Shape::row(int y) const {
  if (y < box.top || y > box.bottom) return Run{};
  switch (kind) {
    case ShapeKind::Rect: return Run{box.left, box.right};
    case ShapeKind::RoundRect: return round_rect_row(*this, y);
    case ShapeKind::Oval: return oval_row(box, y);
  }
  return Run{};
}

namespace {

int64_t floor_div(int64_t n, int64_t d) { return n / d - (n % d != 0 && (n < 0) != (d < 0)); }

// Where a polygon edge that is not horizontal crosses the rows
// top..bottom - 1 (half-open, so a vertex between two edges counts once),
// as the first dot whose centre lies at or right of the crossing.
//
// The crossing is kept in 32.32 fixed point, rounded down at the start and
// in its step, then offset so that the whole part is that dot. Over the
// edge's `rows` rows it falls short of the exact crossing by less than
// rows / 2^32 dots, which for rows < 2^16 is less than 1 / rows: less than
// the distance from any crossing that is not on a dot centre to the centre
// left of it. So the dot is exactly that of the exact crossing, whether or
// not the crossing lies on a centre, at two additions a row.
class CrossingDot {
 public:
  static constexpr int64_t ONE = int64_t(1) << 32;

  // The edge from `upper` down to `lower`, starting at row y.
  CrossingDot(Point upper, Point lower, int y) {
    const int64_t rows = lower.y - upper.y, dx = lower.x - upper.x;
    const int64_t across = int64_t(y - upper.y) * dx;
    const int64_t whole = floor_div(across, rows);
    const int64_t rem = across - whole * rows;  // 0..rows - 1
    at_ = (upper.x + whole) * ONE + floor_div(rem * ONE, rows) + (ONE - 1);
    step_ = floor_div(dx * ONE, rows);
  }
  // The dot on this row; then on to the next row.
  int next() {
    const int x = int(at_ >> 32);
    at_ += step_;
    return x;
  }

 private:
  int64_t at_, step_;
};

int64_t ceil_div(int64_t n, int64_t d) { return -floor_div(-n, d); }

// Rows k = 0, 1, 2... (counted from an edge's upper end) for which
// k * dx <= limit: those up to some row when dx > 0, from some row on when
// dx < 0, all or none when dx = 0. Returned as the range k0..k1 that they
// leave of first..last.
struct RowSpan {
  int64_t first, last;
  bool empty() const { return last < first; }
};
RowSpan rows_at_most(int64_t dx, int64_t limit, RowSpan rows) {
  if (dx > 0) return RowSpan{rows.first, std::min(rows.last, floor_div(limit, dx))};
  if (dx < 0) return RowSpan{std::max(rows.first, ceil_div(limit, dx)), rows.last};
  return limit >= 0 ? rows : RowSpan{rows.first, rows.first - 1};
}

// Flips the parity of the dots from each of the edge's crossings to the
// right edge of the mask.
//
// The crossing's dot on row k is ceil(upper.x + k dx / h), so it lies at
// or left of the area's left edge L exactly where k dx <= (L - upper.x) h,
// and right of its right edge R where k dx > (R - upper.x) h: a run of rows
// at one end of the edge each. Rows of the first kind flip whole, rows of
// the second not at all, and only the rows between are walked: an edge far
// beside the area costs the same however many rows it spans.
void flip_right_of_edge(const FigureMask::Writer& dots, Point a, Point b) {
  if (a.y == b.y) return;
  const Point upper = a.y < b.y ? a : b, lower = a.y < b.y ? b : a;
  const int top = std::max(upper.y, dots.area().top);
  const int bottom = std::min(lower.y - 1, dots.area().bottom);
  if (top > bottom) return;
  const ClipRect& area = dots.area();
  const RowSpan rows{top - upper.y, bottom - upper.y};
  RowSpan walk = rows;
  // An edge whose ends lie inside the area's columns has every crossing
  // there: each of its rows is walked, with no division to find them.
  if (std::min(a.x, b.x) <= area.left || std::max(a.x, b.x) > area.right) {
    const int64_t h = lower.y - upper.y, dx = lower.x - upper.x;
    const RowSpan left = rows_at_most(dx, (int64_t(area.left) - upper.x) * h, rows);
    if (!left.empty()) dots.flip_whole_rows(upper.y + int(left.first), upper.y + int(left.last));
    // The rows between: inside the right edge but not left of the left one.
    walk = rows_at_most(dx, (int64_t(area.right) - upper.x) * h, rows);
    if (!left.empty()) {
      if (left.first == rows.first) walk.first = std::max(walk.first, left.last + 1);
      else walk.last = std::min(walk.last, left.first - 1);
    }
  }
  if (walk.empty()) return;
  CrossingDot c(upper, lower, upper.y + int(walk.first));
  // A crossing lies between the ends, and so does the dot right of it.
  dots.flip_rows(upper.y + int(walk.first), upper.y + int(walk.last), std::min(a.x, b.x),
                 std::max(a.x, b.x), [&] { return c.next(); });
}

// The rows top..bottom of a line from a to b that may hold dots between
// columns left and right. A line's dots on a row lie within half a dot,
// or half its run, of the exact line there, so a row whose exact crossing
// is further than the run and a dot more beside those columns holds none.
RowSpan line_rows_near(Point a, Point b, int top, int bottom, int left, int right) {
  const Point upper = a.y < b.y ? a : b, lower = a.y < b.y ? b : a;
  const int64_t h = lower.y - upper.y, dx = lower.x - upper.x;
  const RowSpan rows{std::max<int64_t>(top, upper.y), std::min<int64_t>(bottom, lower.y)};
  if (h == 0 || rows.empty()) return rows;
  const int64_t margin = std::abs(dx) / h + 2;
  RowSpan k{rows.first - upper.y, rows.last - upper.y};
  k = rows_at_most(dx, (right + margin - upper.x) * h, k);  // crossing <= right + margin
  k = rows_at_most(-dx, (upper.x - left + margin) * h, k);  // crossing >= left - margin
  return RowSpan{upper.y + k.first, upper.y + k.last};
}

// The outline of one edge; one that leaves the area is checked against it
// and walked over the rows that may reach the area only.
void add_outline(const FigureMask::Writer& dots, Point a, Point b) {
  if (dots.holds(a) && dots.holds(b)) {
    for_each_line_row(a, b, [&](int y, int x0, int x1) { dots.add_run_inside(y, x0, x1); });
  } else {
    const ClipRect& area = dots.area();
    const RowSpan rows = line_rows_near(a, b, area.top, area.bottom, area.left, area.right);
    if (rows.empty()) return;
    for_each_line_row(a, b, int(rows.first), int(rows.last),
                      [&](int y, int x0, int x1) { dots.add_run(y, x0, x1); });
  }
}

}  // namespace

ClipRect bounds_of(std::span<const Point> points) {
  if (points.empty()) return ClipRect{};
  ClipRect r{points[0].x, points[0].y, points[0].x, points[0].y};
  for (const Point& p : points) {
    r.left = std::min(r.left, p.x);
    r.right = std::max(r.right, p.x);
    r.top = std::min(r.top, p.y);
    r.bottom = std::max(r.bottom, p.y);
  }
  return r;
}

// A dot lies inside by the even-odd rule when its centre is right of an
// odd number of the crossings on its row, or on one. Each crossing flips
// the dots from it rightwards, so the edges go in any order and nothing is
// sorted. A crossing exactly on a dot centre is a point of an edge, and
// the outline, drawn through every such point, holds that dot.
void add_polygon_fill(FigureMask& mask, std::span<const Point> points) {
  // The outline belongs to the fill, so a polygon's fill covers the same
  // dots on its edges as a rectangle's does.
  const FigureMask::Writer dots = mask.writer();
  for (size_t i = 0; i < points.size(); ++i) add_outline(dots, points[i], points[(i + 1) % points.size()]);
  if (points.size() < 3) return;
  for (size_t i = 0; i < points.size(); ++i)
    flip_right_of_edge(dots, points[i], points[(i + 1) % points.size()]);
  mask.add_odd_dots();
}

}  // namespace gk
