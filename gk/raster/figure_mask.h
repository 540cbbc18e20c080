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
#include <cstdint>
#include <vector>

#include "gk/raster/paint.h"
#include "gk/raster/surface.h"

namespace gk {

class FigureMask {
 public:
  // `area` lies inside the surface the mask is painted on.
  explicit FigureMask(const ClipRect& area);

  const ClipRect& area() const { return area_; }

  // Dots x0..x1 of row y; the parts outside the area are dropped. Kept
  // inline: a polygon sets thousands of short runs.
  void add_run(int y, int x0, int x1) {
    if (y < area_.top || y > area_.bottom) return;
    x0 = std::max(x0, area_.left);
    x1 = std::min(x1, area_.right);
    if (x1 < x0) return;
    const int c0 = (x0 >> 3) - first_column_, c1 = (x1 >> 3) - first_column_;
    uint8_t* row = bits_.data() + row_offset(y);
    if (c0 == c1) {
      row[c0] |= uint8_t(first_mask(x0) & last_mask(x1));
      return;
    }
    row[c0] |= first_mask(x0);
    for (int c = c0 + 1; c < c1; ++c) row[c] = 0xFF;
    row[c1] |= last_mask(x1);
  }

  // Flips the parity of dots x.. of row y (a row inside the area); a flip
  // left of the area flips the whole row, one right of it nothing.
  void flip_from(int y, int x) {
    if (x > area_.right) return;
    const int at = std::max(x, area_.left) - 8 * first_column_;
    uint64_t& word = parity_[size_t(y - area_.top) * words_ + size_t(at >> 6)];
    word ^= (uint64_t(1) << 63) >> (at & 63);
  }
  // Adds every dot of odd parity.
  void add_odd_dots();

  void paint(Surface& surface, const Ink& ink, WriteMode mode) const;

 private:
  size_t row_offset(int y) const { return size_t(y - area_.top) * stride_; }

  ClipRect area_;
  int first_column_ = 0;  // the byte column of the area's left edge
  int columns_ = 0;       // byte columns the area spans
  size_t words_ = 0;      // 64-bit words a row of the parity plane holds
  size_t stride_ = 0;     // bytes a row of the mask takes: the same 8 * words_
  std::vector<uint8_t> bits_;
  // Bit 63 of a row's first word is the dot at 8 * first_column_.
  std::vector<uint64_t> parity_;
};

}  // namespace gk
