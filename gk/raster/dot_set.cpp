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

// Sorts the runs by row (a counting sort over the limit's rows) and within
// a row by start, and merges those that overlap or touch.
void DotSet::normalize() const {
  if (!dirty_) return;
  dirty_ = false;
  if (runs_.size() < 2) return;
  const size_t rows = size_t(limit_.bottom - limit_.top + 1);
  std::vector<uint32_t> first(rows + 1, 0);
  for (const RowRun& r : runs_) ++first[size_t(r.y - limit_.top) + 1];
  for (size_t i = 1; i <= rows; ++i) first[i] += first[i - 1];
  std::vector<RowRun> sorted(runs_.size());
  std::vector<uint32_t> next(first.begin(), first.end() - 1);
  for (const RowRun& r : runs_) sorted[next[size_t(r.y - limit_.top)]++] = r;
  runs_.clear();
  for (size_t row = 0; row < rows; ++row) {
    const auto begin = sorted.begin() + std::ptrdiff_t(first[row]);
    const auto end = sorted.begin() + std::ptrdiff_t(first[row + 1]);
    std::sort(begin, end, [](const RowRun& a, const RowRun& b) { return a.x0 < b.x0; });
    for (auto it = begin; it != end; ++it) {
      if (!runs_.empty() && runs_.back().y == it->y && it->x0 <= runs_.back().x1 + 1) {
        runs_.back().x1 = std::max(runs_.back().x1, it->x1);
      } else {
        runs_.push_back(*it);
      }
    }
  }
}

}  // namespace gk
