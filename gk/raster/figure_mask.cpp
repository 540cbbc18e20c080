// SPDX-License-Identifier: MIT
#include "gk/raster/figure_mask.h"

namespace gk {

FigureMask::FigureMask(const ClipRect& area) : area_(area) {
  // An area empty across but not down would still let rows through.
  if (area.empty()) {
    area_ = ClipRect{};
    return;
  }
  first_column_ = area.left >> 3;
  columns_ = (area.right >> 3) - first_column_ + 1;
  words_ = (size_t(columns_) + 7) / 8;
  stride_ = 8 * words_;
  const size_t rows = size_t(area.bottom - area.top + 1);
  bits_.assign(rows * stride_ + 8, 0);
  parity_.assign(rows * words_, 0);
  whole_rows_.assign(rows + 1, 0);
}

namespace {

// Each bit of the result is the parity of that bit and all bits left of it
// (towards bit 63).
uint64_t parity_from_left(uint64_t w) {
  w ^= w >> 1;
  w ^= w >> 2;
  w ^= w >> 4;
  w ^= w >> 8;
  w ^= w >> 16;
  w ^= w >> 32;
  return w;
}

}  // namespace

void FigureMask::add_odd_dots() {
  if (area_.empty()) return;
  // Parity runs on to the end of a row, so the dots right of the area
  // (in its last byte) are cut off.
  const int last = area_.right - 8 * first_column_;
  const size_t last_word = size_t(last >> 6);
  const uint64_t last_bits = ~uint64_t(0) << (63 - (last & 63));
  const size_t rows = size_t(area_.bottom - area_.top + 1);
  const int left = area_.left - 8 * first_column_;
  uint8_t whole = 0;  // the rows' marks so far: odd while rows flip whole
  for (size_t r = 0; r < rows; ++r) {
    uint64_t* flips = parity_.data() + r * words_;
    whole ^= whole_rows_[r];
    if (whole) flips[left >> 6] ^= (uint64_t(1) << 63) >> (left & 63);
    uint8_t* row = bits_.data() + r * stride_;
    uint64_t carry = 0;  // all ones while the parity left of the word is odd
    for (size_t w = 0; w <= last_word; ++w) {
      uint64_t odd = parity_from_left(flips[w]) ^ carry;
      carry = uint64_t(0) - (odd & 1);
      if (w == last_word) odd &= last_bits;
      or_bytes(row + 8 * w, odd);
    }
  }
}

namespace {

// Each target byte takes the mode's result where the mask has dots and
// keeps its own dots elsewhere.
template <int MODE>
void combine_under_mask(uint8_t* bytes, const uint8_t* mask, int count, uint8_t src) {
  for (int i = 0; i < count; ++i) {
    const uint8_t d = bytes[i], m = mask[i];
    bytes[i] = uint8_t((d & ~m) | (detail::apply_mode<MODE, uint8_t>(src, d) & m));
  }
}

}  // namespace

void FigureMask::paint(Surface& surface, const Ink& ink, WriteMode mode) const {
  if (area_.empty()) return;
  detail::with_mode(mode, [&]<int MODE>() {
    for (int y = area_.top; y <= area_.bottom; ++y) {
      const uint32_t row = surface.row(y);
      if (row == Surface::NO_ROW) continue;
      uint8_t* bytes = surface.memory().span(row + uint32_t(first_column_), uint32_t(columns_)).data();
      combine_under_mask<MODE>(bytes, bits_.data() + row_offset(y), columns_, ink.row_byte(y));
    }
  });
}

}  // namespace gk
