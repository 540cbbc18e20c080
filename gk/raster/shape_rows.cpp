// SPDX-License-Identifier: MIT
#include "gk/raster/shape_rows.h"

#include <algorithm>
#include <cmath>

namespace gk {

namespace {

// ceil and floor of a value well inside the int range, exactly as
// int(std::ceil(v)) and int(std::floor(v)), by truncation and one compare.
int ceil_int(double v) {
  const int i = int(v);
  return i + (double(i) < v);
}
int floor_int(double v) {
  const int i = int(v);
  return i - (double(i) > v);
}

}  // namespace

// The same arithmetic as the oval's own row, step by step, so every value
// is the same double. A row y and its mirror top + bottom - y lie the same
// distance above and below the middle: all the values before the division
// are whole or half numbers, so their distances are exact negations, and
// so are their quotients; the squares and so the runs' reach are equal.
void oval_rows(const Box& box, int first, int last, Run* out) {
  const double half_w = (box.right - box.left + 1) / 2.0;
  const double half_h = (box.bottom - box.top + 1) / 2.0;
  const double centre_x = box.left + half_w - 0.5;
  const double middle = box.top + half_h;
  const int mirror = box.top + box.bottom;
  // Rows from `first` on that the band's rows fold onto: u(y) is y in the
  // upper half and its mirror in the lower one.
  auto fold = [&](int y) { return std::min(y, mirror - y); };
  const int low = std::min(fold(first), fold(last));
  const int upper_last = mirror >> 1;  // the last row of the upper half (floor, even below 0)
  const int high = first <= upper_last && upper_last <= last ? upper_last
                                                             : std::max(fold(first), fold(last));
  std::vector<double> reach(size_t(high - low + 1));
  // Square roots of numbers of 0 or more: errno is never set, so the loop
  // goes through vector division and square root (-fno-math-errno here).
  double* r = reach.data();
  const int n = high - low + 1;
  for (int i = 0; i < n; ++i) {
    const double dy = (double(low + i) + 0.5) - middle;
    const double t = dy / half_h;
    const double q = 1.0 - t * t;
    r[i] = half_w * std::sqrt(q > 0.0 ? q : 0.0);
  }
  for (int y = first; y <= last; ++y) {
    const double reach_y = r[fold(y) - low];
    Run run{ceil_int(centre_x - reach_y), floor_int(centre_x + reach_y)};
    if (run.empty()) run = Run{floor_int(centre_x), ceil_int(centre_x)};
    out[y - first] = run;
  }
}

ShapeRows::ShapeRows(const Shape& shape, int first, int last)
    : first_(first), last_(last), rows_(size_t(std::max(0, last - first + 1))) {
  if (first > last) return;
  const int top = std::max(first, shape.box.top), bottom = std::min(last, shape.box.bottom);
  if (top > bottom) return;
  if (shape.kind == ShapeKind::Oval) {
    oval_rows(shape.box, top, bottom, rows_.data() + (top - first));
    return;
  }
  for (int y = top; y <= bottom; ++y) rows_[size_t(y - first)] = shape.row(y);
}

}  // namespace gk
