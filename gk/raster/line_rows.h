// SPDX-License-Identifier: MIT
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
// The steps made before any row have a closed form, so a walk may start at
// any row: only the rows asked for cost anything, however far the line
// reaches beyond them.

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>

#include "gk/raster/lines.h"

namespace gk {

// The rows of the line from a to b within top..bottom, counted from a's
// row along the line (0 is a's row, the last is b's).
struct LineRowRange {
  int first = 0, last = -1;
  bool empty() const { return last < first; }
};

inline LineRowRange line_rows_within(Point a, Point b, int top, int bottom) {
  const int64_t h = std::abs(b.y - a.y);
  const bool down = a.y < b.y;
  const int64_t first = std::max<int64_t>(0, down ? int64_t(top) - a.y : int64_t(a.y) - bottom);
  const int64_t last = std::min<int64_t>(h, down ? int64_t(bottom) - a.y : int64_t(a.y) - top);
  if (first > last) return LineRowRange{};
  return LineRowRange{int(first), int(last)};
}

// The stepping line at its first step on its row k: the steps made so far,
// how many of them went across, and the error term then, which is
// dx - h + dx k - h across for a line dx across and h down. A steep line
// (dx < h) moves a row at every step and has gone across
// floor((2 dx k + h) / 2h) times; a flat one moves across at every step and
// starts row k (k >= 1) after ceil(dx (2k - 1) / 2h) steps.
struct LineStep {
  int steps, across, err;
};

inline LineStep line_step_at_row(Point a, Point b, int k) {
  const int64_t dx = std::abs(b.x - a.x), h = std::abs(b.y - a.y);
  int64_t steps = 0, across = 0;
  if (dx < h) {
    steps = k;
    across = (2 * dx * k + h) / (2 * h);
  } else if (k > 0) {
    steps = across = (dx * (2 * k - 1) + 2 * h - 1) / (2 * h);
  }
  return LineStep{int(steps), int(across), int(dx - h + dx * k - h * across)};
}

// Calls f(y, x0, x1), x0 <= x1, once for each row the line from a to b
// crosses within top..bottom, in the order the line reaches them.
template <class F>
void for_each_line_row(Point a, Point b, int top, int bottom, F&& f) {
  const int dx = std::abs(b.x - a.x), h = std::abs(b.y - a.y);  // h: the rows after a's
  const int sx = a.x < b.x ? 1 : -1, sy = a.y < b.y ? 1 : -1;
  const LineRowRange wanted = line_rows_within(a, b, top, bottom);
  if (wanted.empty()) return;
  const int k0 = wanted.first, k1 = wanted.last;
  const LineStep start = line_step_at_row(a, b, k0);
  int y = a.y + sy * k0;
  if (dx < h) {
    // Steep: every step moves a row, and moves across too when twice the
    // error is at least -h.
    int x = a.x + sx * start.across, err = start.err;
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
  // error is no more than dx. Counted in units of d = 2h, the steps across
  // before the next row are q or q + 1 (2 dx - 2h = q d + r), and the
  // error left over (m, 0 <= m < d) decides which.
  const int d = 2 * h;
  const int over = 2 * start.err - dx;
  int across = over > 0 ? (over + d - 1) / d : 0;
  int m = across * d - over;
  const int q = (2 * dx - d) / d, r = (2 * dx - d) % d;
  // One loop for each direction across, so that a row's ends are a sum.
  auto rows = [&]<int SX>() {
    int x = a.x + SX * start.across;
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
