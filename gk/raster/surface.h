// SPDX-License-Identifier: MIT
#pragma once
// A 1-bit bitmap in PC memory seen through its descriptor, and the one place
// where a source dot meets a destination dot under a write mode.
//
// A Surface reads the descriptor and its row table once. Sizes are taken
// with suspicion: a row that would run past the end of memory, or a table
// that does, is treated as absent, so a hostile descriptor draws nothing
// wrong and never reaches outside memory.

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

#include "gk/raster/bitmap_desc.h"
#include "pc/memory.h"

namespace gk {

// The eight write modes shared by pens, fills, image puts and text. For a
// source dot s (1 = the figure's foreground) and a destination dot d:
//   N Replace  d = s          I Replace  d = !s
//   N Overlay  d = d | s      I Overlay  d = d | !s
//   N Invert   d = d ^ s      I Invert   d = d ^ !s
//   N Erase    d = d & !s     I Erase    d = d & s
enum WriteMode : int {
  N_REPLACE = 0,
  N_OVERLAY = 1,
  N_INVERT = 2,
  N_ERASE = 3,
  I_REPLACE = 4,
  I_OVERLAY = 5,
  I_INVERT = 6,
  I_ERASE = 7,
};

constexpr bool combine(WriteMode mode, bool src, bool dst) {
  if (mode & 4) src = !src;
  switch (mode & 3) {
    case 0: return src;
    case 1: return dst || src;
    case 2: return dst != src;
    default: return dst && !src;
  }
}

// Byte-wide form of `combine`: `mask` selects the dots that take part.
constexpr uint8_t combine_byte(WriteMode mode, uint8_t src, uint8_t dst, uint8_t mask) {
  if (mode & 4) src = uint8_t(~src);
  uint8_t out = 0;
  switch (mode & 3) {
    case 0: out = src; break;
    case 1: out = uint8_t(dst | src); break;
    case 2: out = uint8_t(dst ^ src); break;
    default: out = uint8_t(dst & ~src); break;
  }
  return uint8_t((dst & ~mask) | (out & mask));
}

// Inclusive rectangle in dots.
struct ClipRect {
  int left = 0, top = 0, right = -1, bottom = -1;
  bool contains(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
  bool empty() const { return right < left || bottom < top; }
  ClipRect intersect(const ClipRect& o) const {
    return ClipRect{std::max(left, o.left), std::max(top, o.top), std::min(right, o.right),
                    std::min(bottom, o.bottom)};
  }
};

class Surface {
 public:
  Surface(pc::Memory& memory, pc::FarPtr desc);

  int width() const { return width_; }
  int height() const { return int(rows_.size()); }
  int bytes_per_row() const { return bytes_per_row_; }
  ClipRect bounds() const { return ClipRect{0, 0, width_ - 1, height() - 1}; }
  pc::Memory& memory() { return memory_; }

  bool get(int x, int y) const;
  void set(int x, int y, bool on);
  // Linear address of row y's first byte, or NO_ROW when absent/out of range.
  static constexpr uint32_t NO_ROW = 0xFFFFFFFF;
  uint32_t row(int y) const { return y >= 0 && y < height() ? rows_[size_t(y)] : NO_ROW; }
  // The bytes_per_row() bytes of row y, or null when it is absent. Every row
  // kept lies wholly in memory, so its bytes are one span.
  uint8_t* row_bytes(int y) const { return y >= 0 && y < height() ? memory_base_ + rows_[size_t(y)] : nullptr; }
  // Every row's linear address, top first, and the memory they lie in: for
  // loops over many rows that look each one up without a check.
  std::span<const uint32_t> row_table() const { return rows_; }
  const uint8_t* memory_base() const { return memory_base_; }
  uint8_t* memory_base() { return memory_base_; }

  // Rows lie in lanes: in a plain bitmap each row follows the one before
  // end to end in memory (lane step 1), on the interleaved screen every
  // other row does (lane step 2). `rows_end_to_end(y)` counts the rows
  // y, y + step, y + 2 step... that lie end to end from row y on (at least
  // 1 for a row of the surface), so block operations find their blocks
  // without walking the rows.
  int lane_step() const { return lane_step_; }
  // False when no row of the surface shares a byte with [at, at + size):
  // a quick answer for memory that lies wholly apart from the bitmap.
  bool may_meet(uint32_t at, uint32_t size) const {
    return !rows_.empty() && at < rows_end_ && rows_start_ < at + size;
  }
  int rows_end_to_end(int y) const { return run_[size_t(y)]; }

 private:
  void find_lanes();

  pc::Memory& memory_;
  uint8_t* memory_base_;
  int width_ = 0;
  int bytes_per_row_ = 0;
  int lane_step_ = 1;
  std::vector<uint32_t> rows_;
  std::vector<int> run_;
  uint32_t rows_start_ = 0, rows_end_ = 0;  // the lowest row's start, the highest row's end
};

// Applies `mode` for source dot `src` at (x, y), inside `clip` and the surface.
inline void apply_dot(Surface& s, const ClipRect& clip, int x, int y, bool src, WriteMode mode) {
  if (!clip.contains(x, y) || x < 0 || x >= s.width() || y < 0 || y >= s.height()) return;
  s.set(x, y, combine(mode, src, s.get(x, y)));
}

}  // namespace gk
