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
  void add_rect(int left, int top, int right, int bottom);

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

  ClipRect limit_;
  mutable std::vector<RowRun> runs_;
  mutable bool dirty_ = false;  // runs out of order or overlapping: sort before use
};

}  // namespace gk
