// SPDX-License-Identifier: MIT
#pragma once
// The dots of one figure as a bitmap laid out on the target's byte grid,
// painted in one pass.
//
// A figure that arrives as many small runs in no order (a polygon's
// outline and its interior) is gathered here instead of in a DotSet: a run
// sets its bits, a dot set twice is still one dot, and painting combines
// each target byte with the ink under the mask of the figure's dots in that
// byte, so every dot changes exactly once whatever the write mode.
//
// Beside the dots the mask keeps a parity plane for even-odd fills: each
// flip changes the parity of the dots from one place to the end of its
// row, and `add_odd_dots` adds the dots whose parity ends up odd.
//
// The mask covers only the figure's area (the part of its bounding box
// inside the drawing limit), so a small figure costs little.

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <vector>

#include "gk/raster/lines.h"
#include "gk/raster/paint.h"
#include "gk/raster/surface.h"

namespace gk {

class FigureMask {
 public:
  // `area` lies inside the surface the mask is painted on.
  explicit FigureMask(const ClipRect& area);

  const ClipRect& area() const { return area_; }

  // Sets dots and flips parity. A figure takes one for all its runs and
  // keeps it as a local: its fields then stay in registers, where the
  // mask's own would be read again after every byte written.
  class Writer {
   public:
    const ClipRect& area() const { return area_; }
    bool holds(Point p) const { return area_.contains(p.x, p.y); }

    // Dots x0..x1 of row y; the parts outside the area are dropped.
    void add_run(int y, int x0, int x1) const {
      if (y < area_.top || y > area_.bottom) return;
      x0 = std::max(x0, area_.left);
      x1 = std::min(x1, area_.right);
      if (x1 >= x0) add_run_inside(y, x0, x1);
    }
    // The same for a run that lies wholly inside the area. A run within 57
    // dots of its first byte's start is one 8-byte write.
    void add_run_inside(int y, int x0, int x1) const {
      uint8_t* at = bits_ + size_t(y - area_.top) * stride_ + size_t((x0 >> 3) - first_column_);
      const int end = x1 - (x0 & ~7);  // x1's place in the bytes from `at`
      if (end < 64) {
        or_bytes(at, (~uint64_t(0) >> (x0 & 7)) & (~uint64_t(0) << (63 - end)));
        return;
      }
      at[0] |= first_mask(x0);
      const int c1 = end >> 3;
      for (int c = 1; c < c1; ++c) at[c] = 0xFF;
      at[c1] |= last_mask(x1);
    }

    // Flips the parity of dots x.. of rows top..bottom (rows the area
    // holds), where x = next_x() taken row by row going down and lies
    // within left..right. A place left of the area flips the whole row, one
    // right of it nothing.
    template <class X>
    void flip_rows(int top, int bottom, int left, int right, X&& next_x) const {
      uint64_t* row = parity_ + size_t(top - area_.top) * words_;
      const int origin = 8 * first_column_;
      if (left >= area_.left && right <= area_.right) {
        for (int y = top; y <= bottom; ++y, row += words_) flip(row, next_x() - origin);
        return;
      }
      for (int y = top; y <= bottom; ++y, row += words_) {
        const int x = next_x();
        if (x <= area_.right) flip(row, std::max(x, area_.left) - origin);
      }
    }

    // Flips the parity of every dot of rows top..bottom (rows the area
    // holds), as a crossing left of the area does on each: two marks,
    // whatever the number of rows, applied when the odd dots are added.
    void flip_whole_rows(int top, int bottom) const {
      whole_rows_[top - area_.top] ^= 1;
      whole_rows_[bottom + 1 - area_.top] ^= 1;
    }

   private:
    friend class FigureMask;
    Writer(FigureMask& m)
        : area_(m.area_), first_column_(m.first_column_), stride_(m.stride_), words_(m.words_),
          bits_(m.bits_.data()), parity_(m.parity_.data()), whole_rows_(m.whole_rows_.data()) {}
    static void flip(uint64_t* row, int at) { row[at >> 6] ^= (uint64_t(1) << 63) >> (at & 63); }

    ClipRect area_;
    int first_column_;
    size_t stride_, words_;
    uint8_t* bits_;
    uint64_t* parity_;
    uint8_t* whole_rows_;
  };
  Writer writer() { return Writer(*this); }

  // Adds every dot of odd parity.
  void add_odd_dots();

  void paint(Surface& surface, const Ink& ink, WriteMode mode) const;

 private:
  size_t row_offset(int y) const { return size_t(y - area_.top) * stride_; }
  // ORs the eight bytes from `at` with `dots`, whose bit 63 is the first
  // byte's leftmost dot. The mask keeps eight spare bytes after its last
  // row for the bytes such a write reaches past it.
  static void or_bytes(uint8_t* at, uint64_t dots) {
    uint64_t bytes;
    std::memcpy(&bytes, at, 8);
    bytes |= as_bytes(dots);
    std::memcpy(at, &bytes, 8);
  }
  // Eight dots a byte, leftmost byte first, as they lie in memory.
  static uint64_t as_bytes(uint64_t dots) {
    if constexpr (std::endian::native == std::endian::little) return __builtin_bswap64(dots);
    return dots;
  }

  ClipRect area_;
  int first_column_ = 0;  // the byte column of the area's left edge
  int columns_ = 0;       // byte columns the area spans
  size_t words_ = 0;      // 64-bit words a row of the parity plane holds
  size_t stride_ = 0;     // bytes a row of the mask takes: the same 8 * words_
  std::vector<uint8_t> bits_;
  // Bit 63 of a row's first word is the dot at 8 * first_column_.
  std::vector<uint64_t> parity_;
  // Marks of runs of rows whose parity flips whole: a row flips when the
  // marks at and above it are odd in number. One more than the rows.
  std::vector<uint8_t> whole_rows_;
};

}  // namespace gk
