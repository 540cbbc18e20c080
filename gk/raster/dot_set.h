// SPDX-License-Identifier: MIT
#pragma once
// The dots one drawing call paints, kept as runs of rows.
//
// Every figure is collected here first and painted once, so a dot that two
// parts of a figure share (the corner of a frame, two stamps of a thick pen,
// the ends of a closed polygon) changes exactly once: a figure drawn twice
// in N Invert leaves the bitmap as it was.
//
// The set keeps only dots inside its limit (the clip rectangle and the
// target bitmap), so a figure far off the bitmap costs next to nothing.
// A figure of many small runs (a long outline, a polygon of many edges)
// switches to a bitmap of its limit, one bit a dot, so that its runs need
// no sorting: they are read back from the bitmap row by row.

#include <cstdint>
#include <vector>

#include "gk/raster/surface.h"

namespace gk {

// Dots x0..x1 of one row, both included.
struct Run {
  int x0 = 0, x1 = -1;
  bool empty() const { return x1 < x0; }
};

class DotSet {
 public:
  explicit DotSet(const ClipRect& limit) : limit_(limit) {
    if (!limit.empty()) runs_.reserve(size_t(limit.bottom - limit.top + 1));
  }

  const ClipRect& limit() const { return limit_; }
  void add_run(int y, int x0, int x1);
  void add_dot(int x, int y) { add_run(y, x, x); }

  // Calls f(y, x0, x1) for disjoint runs, rows top down, runs left to right.
  template <class F>
  void for_each_run(F&& f) const {
    normalize();
    for (const RowRun& r : runs_) f(r.y, r.x0, r.x1);
  }

 private:
  struct RowRun {
    int y, x0, x1;
  };
  void normalize() const;
  void to_bitmap();
  void set_bits(int y, int x0, int x1);
  void runs_from_bitmap() const;

  ClipRect limit_;
  mutable std::vector<RowRun> runs_;
  mutable bool dirty_ = false;  // runs out of order or overlapping: sort before use
  // The bitmap form: words_per_row_ 64-bit words a row, bit 63 of a row's
  // first word the dot at limit_.left. Empty while the set keeps runs.
  mutable std::vector<uint64_t> bits_;
  size_t words_per_row_ = 0;
};

}  // namespace gk
