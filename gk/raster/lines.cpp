// SPDX-License-Identifier: MIT
#include "gk/raster/lines.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "gk/raster/figure_mask.h"
#include "gk/raster/line_rows.h"
#include "gk/raster/patterns.h"

namespace gk {

namespace {

constexpr uint16_t SOLID = 0xFFFF;

const ClipRect& limit_of(const DotSet& dots) { return dots.limit(); }
const ClipRect& limit_of(const FigureMask::Writer& dots) { return dots.area(); }

// Whether every stamp of the pen along the line from a to b lies inside
// the limit: the line keeps within its ends' box, the pen reaches right
// and down from it.
bool stamps_inside(const ClipRect& limit, const Pen& pen, Point a, Point b) {
  return std::min(a.x, b.x) >= limit.left && std::max(a.x, b.x) + pen.width - 1 <= limit.right &&
         std::min(a.y, b.y) >= limit.top && std::max(a.y, b.y) + pen.height - 1 <= limit.bottom;
}

// Collects the stamps of a line as horizontal runs of pen positions, so a
// flat line becomes one run per pen row instead of one per dot. The runs go
// to a DotSet or a figure mask's writer.
template <class Sink>
class StampRuns {
 public:
  StampRuns(Sink& dots, const Pen& pen) : dots_(dots), pen_(pen) {}
  ~StampRuns() { flush(); }

  void add(int x, int y) {
    if (open_ && y == y_ && x == x1_ + 1) {
      x1_ = x;
      return;
    }
    if (open_ && y == y_ && x == x0_ - 1) {
      x0_ = x;
      return;
    }
    flush();
    open_ = true;
    y_ = y;
    x0_ = x1_ = x;
  }

  void flush() {
    if (!open_) return;
    for (int dy = 0; dy < pen_.height; ++dy) dots_.add_run(y_ + dy, x0_, x1_ + pen_.width - 1);
    open_ = false;
  }

 private:
  Sink& dots_;
  const Pen& pen_;
  bool open_ = false;
  int y_ = 0, x0_ = 0, x1_ = 0;
};

template <class Sink>
void add_stroke(Sink& dots, const Pen& pen, Point a, Point b, uint16_t dash) {
  if (dash == SOLID) {
    // Every step leaves a stamp, so a row's stamps are one run; only rows
    // whose stamps reach the figure's limit are walked. A figure mask takes
    // the runs unchecked when every stamp lies inside it.
    const ClipRect& limit = limit_of(dots);
    if constexpr (requires { dots.add_run_inside(0, 0, 0); }) {
      if (stamps_inside(limit, pen, a, b)) {
        for_each_line_row(a, b, [&](int y, int x0, int x1) {
          for (int dy = 0; dy < pen.height; ++dy) dots.add_run_inside(y + dy, x0, x1 + pen.width - 1);
        });
        return;
      }
    }
    for_each_line_row(a, b, limit.top - (pen.height - 1), limit.bottom, [&](int y, int x0, int x1) {
      for (int dy = 0; dy < pen.height; ++dy) dots.add_run(y + dy, x0, x1 + pen.width - 1);
    });
    return;
  }
  // A dashed line goes step by step, from the first step on the first row
  // whose stamps reach the limit (the dash keeps its place along the
  // line) to the last such row.
  const ClipRect& limit = limit_of(dots);
  const LineRowRange rows = line_rows_within(a, b, limit.top - (pen.height - 1), limit.bottom);
  if (rows.empty()) return;
  const LineStep start = line_step_at_row(a, b, rows.first);
  StampRuns<Sink> runs(dots, pen);
  const int dx = std::abs(b.x - a.x), sx = a.x < b.x ? 1 : -1;
  const int dy = -std::abs(b.y - a.y), sy = a.y < b.y ? 1 : -1;
  int err = start.err;
  int x = a.x + sx * start.across, y = a.y + sy * rows.first;
  for (unsigned step = unsigned(start.steps), row = unsigned(rows.first);; ++step) {
    if ((dash >> (15 - (step & 15))) & 1) runs.add(x, y);
    if (x == b.x && y == b.y) break;
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y += sy;
      if (++row > unsigned(rows.last)) break;
    }
  }
}

// Two barbs from the tip back along the line, 30 degrees either side.
void add_arrowhead(DotSet& dots, const Pen& pen, Point tip, Point from) {
  const double ux = tip.x - from.x, uy = tip.y - from.y;
  const double length = std::hypot(ux, uy);
  if (length == 0) return;
  const double barb = 6.0 + 2.0 * std::max(pen.width, pen.height);
  const double c = std::cos(std::numbers::pi / 6), s = std::sin(std::numbers::pi / 6);
  for (const double side : {1.0, -1.0}) {
    const double bx = -(ux * c - side * uy * s) / length * barb;
    const double by = -(side * ux * s + uy * c) / length * barb;
    add_stroke(dots, pen, tip, Point{tip.x + int(std::lround(bx)), tip.y + int(std::lround(by))},
               SOLID);
  }
}

template <class Sink>
void add_closed_outline(Sink& dots, const Pen& pen, std::span<const Point> points) {
  for (size_t i = 0; i < points.size(); ++i)
    add_stroke(dots, pen, points[i], points[(i + 1) % points.size()], dash_pattern(pen.dash));
}

}  // namespace

void add_line(DotSet& dots, const Pen& pen, Point a, Point b) {
  add_stroke(dots, pen, a, b, dash_pattern(pen.dash));
  if (pen.end == LINE_END_ARROW || pen.end == LINE_END_ARROWS) add_arrowhead(dots, pen, b, a);
  if (pen.end == LINE_END_ARROWS) add_arrowhead(dots, pen, a, b);
}

void add_closed_polyline(DotSet& dots, const Pen& pen, std::span<const Point> points) {
  add_closed_outline(dots, pen, points);
}

void add_closed_polyline(FigureMask& mask, const Pen& pen, std::span<const Point> points) {
  const FigureMask::Writer dots = mask.writer();
  add_closed_outline(dots, pen, points);
}

}  // namespace gk
