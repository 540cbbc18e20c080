#pragma once
// The dots of a one-dot line, a row at a time.
//
// A line steps from a to b one dot at a time (Bresenham, both ends
// included), and the dots it visits on any one row are side by side. These
// rows are worked out here without visiting each dot: a steep line has one
// dot a row, and a flat line's run on a row is q or q + 1 steps across
// (one division for the whole line), its error term deciding which. The
// dots are exactly those of stepping the line.
//
// The steps so far after any number of rows have a closed form, so a walk
// may start at any row: only the rows asked for cost anything, however
// far the line reaches beyond them.

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>

#include "gk/raster/lines.h"

namespace gk {

// Calls f(y, x0, x1), x0 <= x1, once for each row the line from a to b
// crosses within top..bottom, in the order the line reaches them.
template <class F>
void for_each_line_row(Point a, Point b, int top, int bottom, F&& f) {
  const int dx = std::abs(b.x - a.x), h = std::abs(b.y - a.y);  // h: the rows after a's
  const int sx = a.x < b.x ? 1 : -1, sy = a.y < b.y ? 1 : -1;
  // The rows wanted, counted from a's along the line.
  const int64_t first = std::max<int64_t>(0, sy > 0 ? int64_t(top) - a.y : int64_t(a.y) - bottom);
  const int64_t last = std::min<int64_t>(h, sy > 0 ? int64_t(bottom) - a.y : int64_t(a.y) - top);
  if (first > last) return;
  const int k0 = int(first), k1 = int(last);
  int y = a.y + sy * k0;
  if (dx < h) {
    // Steep: every step moves a row, and moves across too when twice the
    // error is at least -h; after k rows it has moved across
    // floor((2 dx k + h) / 2h) times.
    const int64_t across = (2 * int64_t(dx) * k0 + h) / (2 * int64_t(h));
    int x = a.x + sx * int(across);
    int err = int(dx - h + int64_t(k0) * dx - int64_t(h) * across);
    for (int k = k0;; ++k) {
      f(y, x, x);
      if (k == k1) return;
      const bool step_across = 2 * err >= -h;
      err += (step_across ? -h : 0) + dx;
      x += step_across ? sx : 0;
      y += sy;
    }
  }
  if (h == 0) {
    f(y, std::min(a.x, b.x), std::max(a.x, b.x));
    return;
  }
  // Flat: every step moves across, and moves a row too once twice the
  // error is no more than dx; row k (k >= 1) starts after
  // ceil(dx (2k - 1) / 2h) steps. Counted in units of d = 2h, the steps
  // across before the next row are q or q + 1 (2 dx - 2h = q d + r), and
  // the error left over (m, 0 <= m < d) decides which.
  const int d = 2 * h;
  const int64_t steps = k0 == 0 ? 0 : (int64_t(dx) * (2 * k0 - 1) + d - 1) / d;
  const int64_t err = dx - h - h * steps + int64_t(dx) * k0;  // at the row's first step
  const int over = int(2 * err - dx);
  int across = over > 0 ? (over + d - 1) / d : 0;
  int m = across * d - over;
  const int q = (2 * dx - d) / d, r = (2 * dx - d) % d;
  // One loop for each direction across, so that a row's ends are a sum.
  auto rows = [&]<int SX>() {
    int x = a.x + SX * int(steps);
    for (int k = k0; k <= k1; ++k) {
      if (k == h) {  // the last row runs to b
        f(y, std::min(x, b.x), std::max(x, b.x));
        return;
      }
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
  };
  if (sx > 0) {
    rows.template operator()<1>();
  } else {
    rows.template operator()<-1>();
  }
}

// Every row of the line.
template <class F>
void for_each_line_row(Point a, Point b, F&& f) {
  for_each_line_row(a, b, INT_MIN, INT_MAX, f);
}

}  // namespace gk
