// SPDX-License-Identifier: MIT
#include "gk/raster/dot_set.h"

#include <algorithm>
#include <bit>

namespace gk {

namespace {

// Unsorted runs beyond this many per row of the limit switch a set to its
// bitmap form.
constexpr size_t RUNS_PER_ROW_BEFORE_BITMAP = 4;

}  // namespace

void DotSet::add_run(int y, int x0, int x1) {
  if (y < limit_.top || y > limit_.bottom) return;
  x0 = std::max(x0, limit_.left);
  x1 = std::min(x1, limit_.right);
  if (x1 < x0) return;
  if (!bits_.empty()) {
    set_bits(y, x0, x1);
    return;
  }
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
  if (dirty_ && runs_.size() > RUNS_PER_ROW_BEFORE_BITMAP * size_t(limit_.bottom - limit_.top + 1))
    to_bitmap();
}

void DotSet::to_bitmap() {
  words_per_row_ = size_t(limit_.right - limit_.left + 1 + 63) / 64;
  bits_.assign(words_per_row_ * size_t(limit_.bottom - limit_.top + 1), 0);
  for (const RowRun& r : runs_) set_bits(r.y, r.x0, r.x1);
  runs_.clear();
  dirty_ = true;
}

void DotSet::set_bits(int y, int x0, int x1) {
  uint64_t* row = bits_.data() + size_t(y - limit_.top) * words_per_row_;
  const size_t a = size_t(x0 - limit_.left), b = size_t(x1 - limit_.left);
  const size_t wa = a / 64, wb = b / 64;
  const uint64_t from_a = ~uint64_t(0) >> (a % 64);
  const uint64_t to_b = ~uint64_t(0) << (63 - b % 64);
  if (wa == wb) {
    row[wa] |= from_a & to_b;
    return;
  }
  row[wa] |= from_a;
  for (size_t w = wa + 1; w < wb; ++w) row[w] = ~uint64_t(0);
  row[wb] |= to_b;
}

// The bitmap back as runs, row by row and left to right: already sorted
// and merged.
void DotSet::runs_from_bitmap() const {
  runs_.clear();
  const int rows = limit_.bottom - limit_.top + 1;
  for (int r = 0; r < rows; ++r) {
    const uint64_t* row = bits_.data() + size_t(r) * words_per_row_;
    const int y = limit_.top + r;
    int start = -1;  // the first dot of the run being read, relative to the limit
    for (size_t w = 0; w < words_per_row_; ++w) {
      const uint64_t word = row[w];
      int bit = 0;
      while (bit < 64) {
        // Skip to the next change between dots in and out of the set.
        const uint64_t looking = start < 0 ? word : ~word;
        const uint64_t rest = bit == 0 ? looking : looking & (~uint64_t(0) >> bit);
        if (rest == 0) break;
        const int at = std::countl_zero(rest);
        if (start < 0) {
          start = int(w * 64) + at;
        } else {
          runs_.push_back(RowRun{y, limit_.left + start, limit_.left + int(w * 64) + at - 1});
          start = -1;
        }
        bit = at;
      }
    }
    if (start >= 0) runs_.push_back(RowRun{y, limit_.left + start, limit_.right});
  }
  bits_.clear();
}

// Sorts the runs by row (a counting sort over the limit's rows) and within
// a row by start, and merges those that overlap or touch.
void DotSet::normalize() const {
  if (!dirty_) return;
  dirty_ = false;
  if (!bits_.empty()) {
    runs_from_bitmap();
    return;
  }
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
