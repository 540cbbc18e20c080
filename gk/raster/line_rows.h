#pragma once
// The dots of a one-dot line, a row at a time.
//
// A line steps from a to b one dot at a time (Bresenham, both ends
// included), and the dots it visits on any one row are side by side. These
// rows are worked out here without visiting each dot: a flat line's run of
// dots on a row comes from one division of its error term, a steep line
// has one dot a row. The dots are exactly those of stepping the line.
// The steps' choices are made with masks, not jumps: they follow the
// line's slope, which no branch predictor guesses.

#include <algorithm>
#include <cstdlib>

#include "gk/raster/lines.h"

namespace gk {

// Calls f(y, x0, x1), x0 <= x1, once for each row the line from a to b
// crosses, in the order the line reaches them.
template <class F>
void for_each_line_row(Point a, Point b, F&& f) {
  const int dx = std::abs(b.x - a.x), dy = -std::abs(b.y - a.y);
  const int sx = a.x < b.x ? 1 : -1, sy = a.y < b.y ? 1 : -1;
  int y = a.y;
  if (dx < -dy) {
    // Steep: every step moves a row, so each row holds one dot; a step
    // moves across as well when twice the error is at least dy.
    int x = a.x, err = dx + dy;
    for (;;) {
      f(y, x, x);
      if (y == b.y) return;
      const bool across = 2 * err >= dy;
      err += (across ? dy : 0) + dx;
      x += across ? sx : 0;
      y += sy;
    }
  }
  // Flat: every step moves across; a step moves a row as well once twice
  // the error is no more than dx. Counted in units of d = -2 dy, the steps
  // across before each move down are q or q + 1 (2 dx + 2 dy = q d + r),
  // and the error left over (m, 0 <= m < d) decides which: so one division
  // serves the whole line. On the last row the line runs to b.
  const int d = -2 * dy;
  if (d == 0) {
    f(y, std::min(a.x, b.x), std::max(a.x, b.x));
    return;
  }
  const int over = dx + 2 * dy;  // twice the first error less dx
  int across = over > 0 ? (over + d - 1) / d : 0;
  int m = across * d - over;
  const int q = (2 * dx + 2 * dy) / d, r = (2 * dx + 2 * dy) % d;
  // One loop for each direction across, so that a row's ends are a sum.
  auto rows = [&]<int SX>() {
    int x = a.x;
    for (int row = dy; row < 0; ++row) {
      if constexpr (SX > 0) {
        f(y, x, x + across);
        x += across + 1;
      } else {
        f(y, x - across, x);
        x -= across + 1;
      }
      y += sy;
      const bool longer = r > m;
      across = q + (longer ? 1 : 0);
      m += (longer ? d : 0) - r;
    }
    f(y, std::min(x, b.x), std::max(x, b.x));
  };
  if (sx > 0) {
    rows.template operator()<1>();
  } else {
    rows.template operator()<-1>();
  }
}

}  // namespace gk
