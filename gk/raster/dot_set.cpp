#include "gk/raster/dot_set.h"

#include <algorithm>

namespace gk {

void DotSet::add_run(int y, int x0, int x1) {
  if (y < limit_.top || y > limit_.bottom) return;
  x0 = std::max(x0, limit_.left);
  x1 = std::min(x1, limit_.right);
  if (x1 < x0) return;
  // Figures that arrive row by row, left to right (fills, frames), stay in
  // order and need no sorting; a run touching the last one joins it.
  if (!dirty_ && !runs_.empty()) {
    RowRun& last = runs_.back();
    if (y == last.y && x0 >= last.x0 && x0 <= last.x1 + 1) {
      last.x1 = std::max(last.x1, x1);
      return;
    }
    if (y < last.y || (y == last.y && x0 <= last.x1 + 1)) dirty_ = true;
  }
  runs_.push_back(RowRun{y, x0, x1});
}

void DotSet::add_rect(int left, int top, int right, int bottom) {
  if (bottom >= top) runs_.reserve(runs_.size() + size_t(bottom - top + 1));
  for (int y = std::max(top, limit_.top); y <= std::min(bottom, limit_.bottom); ++y)
    add_run(y, left, right);
}

// Sorts the runs by row and start and merges those that overlap or touch.
void DotSet::normalize() const {
  if (!dirty_) return;
  dirty_ = false;
  if (runs_.size() < 2) return;
  std::sort(runs_.begin(), runs_.end(), [](const RowRun& a, const RowRun& b) {
    return a.y != b.y ? a.y < b.y : a.x0 < b.x0;
  });
  size_t out = 0;
  for (size_t i = 1; i < runs_.size(); ++i) {
    RowRun& last = runs_[out];
    if (runs_[i].y == last.y && runs_[i].x0 <= last.x1 + 1) {
      last.x1 = std::max(last.x1, runs_[i].x1);
    } else {
      runs_[++out] = runs_[i];
    }
  }
  runs_.resize(out + 1);
}

}  // namespace gk
