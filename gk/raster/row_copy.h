// SPDX-License-Identifier: MIT
#pragma once
// One row of a copy, an image get or an image put: a run of destination
// bytes combined with a source row under a write mode. When the source
// lies on the destination's byte grid, bytes go across whole, without
// joining neighbours or testing each against the source's ends.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <span>

#include "gk/raster/joined_rows.h"
#include "gk/raster/paint.h"

namespace gk {

// `n` whole bytes of `s` combined onto `d`; the two do not overlap.
template <int MODE>
void combine_whole(uint8_t* __restrict d, const uint8_t* __restrict s, size_t n) {
  if constexpr (MODE == N_REPLACE) {
    std::memcpy(d, s, n);
  } else {
    for (size_t i = 0; i < n; ++i) d[i] = detail::apply_mode<MODE, uint8_t>(s[i], d[i]);
  }
}

// `rows` rows of `n` bytes from `s` onto `d`, each row `s_pitch` and
// `d_pitch` bytes after the one before; no row overlaps another's source.
// Copied (N Replace), or combined under any other mode.
void copy_whole_rows(uint8_t* d, ptrdiff_t d_pitch, const uint8_t* s, ptrdiff_t s_pitch, int rows,
                     size_t n);
template <int MODE>
void combine_whole_rows(uint8_t* d, ptrdiff_t d_pitch, const uint8_t* s, ptrdiff_t s_pitch, int rows,
                        size_t n);

// How every row of one operation meets its source: destination bytes
// c0..c1 under the edge masks; destination dot x takes source dot
// x + shift, and source dots from `source_dots` on (or before 0) read as 0.
class RowCopy {
 public:
  RowCopy(const ClipRect& area, int shift, int source_dots)
      : c0_(area.left >> 3),
        c1_(area.right >> 3),
        first_(first_mask(area.left)),
        last_(last_mask(area.right)),
        shift_(shift),
        source_dots_(source_dots) {
    const int start = 8 * c0_ + shift;   // the source dot under byte c0's bit 7
    const int end = 8 * c1_ + 7 + shift;  // the one under byte c1's bit 0
    // On the byte grid, and every byte's source byte inside the row.
    aligned_ = (shift & 7) == 0 && start >= 0 && start < source_dots;
    if (aligned_ && end >= source_dots) {
      // The run ends in the source's last byte, or past it.
      aligned_ = (source_dots - 1) >> 3 == (end >> 3);
      tail_ = last_mask(source_dots - 1);
    }
    whole_ = aligned_ && first_ == 0xFF && last_ == 0xFF && tail_ == 0xFF;
    // Off the grid: the columns between the edges whose eight source dots
    // all lie inside a present row, each joined from two source bytes.
    joined_ = !aligned_ && (shift & 7) != 0 && c0_ < c1_;
    inner_first_ = std::max(c0_ + 1, -shift + 7 >= 0 ? (-shift + 7) / 8 : 0);
    inner_last_ = std::min(c1_ - 1, source_dots - 8 - shift >= 0 ? (source_dots - 8 - shift) / 8 : -1);
    if (joined_) {
      first_edge_ = EdgeColumn(8 * c0_ + shift, source_dots);
      last_edge_ = EdgeColumn(8 * c1_ + shift, source_dots);
    }
  }

  int first_column() const { return c0_; }
  int bytes() const { return c1_ - c0_ + 1; }
  // Every byte replaced whole: no edge masks, no dots past the source.
  bool whole_bytes() const { return whole_; }
  // Byte offset in the source row of destination byte c0 (when aligned).
  int source_offset() const { return c0_ + (shift_ >> 3); }

  // Destination bytes c0..c1 (`bytes` points at c0) from the source row
  // `row`, `row_size` bytes, or null when the row is absent.
  template <int MODE>
  void combine(uint8_t* bytes, const uint8_t* row, size_t row_size) const {
    if (aligned_ && row) {
      combine_aligned<MODE>(bytes, row + source_offset());
      return;
    }
    if (joined_ && row) {
      combine_joined_row<MODE>(bytes, std::span<const uint8_t>(row, row_size));
      return;
    }
    detail::combine_shifted<MODE>(bytes, c0_, c1_, first_, last_,
                                  row ? std::span<const uint8_t>(row, row_size) : std::span<const uint8_t>{},
                                  row ? source_dots_ : 0, shift_);
  }

  // `rows` rows: destination rows from `d` (its byte 0), `d_pitch` apart;
  // source rows from `s` (null for one absent row), `s_pitch` apart, each
  // `row_size` bytes.
  template <int MODE>
  void combine_strip(uint8_t* d, ptrdiff_t d_pitch, const uint8_t* s, ptrdiff_t s_pitch, int rows,
                     size_t row_size) const {
    d += c0_;
    if (whole_ && s) {
      const uint8_t* from = s + source_offset();
      const size_t n = size_t(bytes());
      // Rows end to end on both sides are one run of bytes.
      if (d_pitch == ptrdiff_t(n) && s_pitch == ptrdiff_t(n))
        return combine_whole<MODE>(d, from, n * size_t(rows));
      if constexpr (MODE == N_REPLACE)
        return copy_whole_rows(d, d_pitch, from, s_pitch, rows, n);
      else
        return combine_whole_rows<MODE>(d, d_pitch, from, s_pitch, rows, n);
    }
    if (joined_ && s) return combine_joined_strip<MODE>(d, d_pitch, s, s_pitch, rows, row_size);
    for (int i = 0; i < rows; ++i, d += d_pitch, s = s ? s + s_pitch : s) combine<MODE>(d, s, row_size);
  }

 private:
  // The eight source dots of an edge column, from dot `first` of a row of
  // `dots` dots (those outside it read as 0): the two source bytes under
  // them found once, so that a row reads them without a test.
  struct EdgeColumn {
    EdgeColumn() = default;
    EdgeColumn(int first, int dots) : shift(uint8_t(first & 7)) {
      const int b = first >> 3;  // rounded down, also before the row
      auto inside = [&](int byte) { return byte >= 0 && 8 * byte < dots ? byte : -1; };
      low = inside(b);
      high = inside(b + 1);
      for (int i = 0; i < 8; ++i)
        if (first + i >= 0 && first + i < dots) keep = uint8_t(keep | (0x80 >> i));
    }
    uint8_t dots(const uint8_t* row) const {
      const unsigned window = unsigned(low >= 0 ? row[low] : 0) << 8 | (high >= 0 ? row[high] : 0);
      return uint8_t((window << shift) >> 8) & keep;
    }
    int low = -1, high = -1;  // the bytes' places in the row, or -1 for a byte of 0s
    uint8_t shift = 0, keep = 0;
  };

  // Off the grid: each row's edge columns, then the columns between of all
  // the rows in one pass. Kept out of line, so that the callers' loops
  // over whole bytes stay as small as they were.
  template <int MODE>
  [[gnu::noinline]] void combine_joined_strip(uint8_t* d, ptrdiff_t d_pitch, const uint8_t* s,
                                              ptrdiff_t s_pitch, int rows, size_t row_size) const {
    const EdgeColumn first = first_edge_, last = last_edge_;  // kept in registers
    const uint8_t first_mask = first_, last_mask = last_;
    const int last_at = c1_ - c0_;
    for (int i = 0; i < rows; ++i) {
      uint8_t* to = d + ptrdiff_t(i) * d_pitch;
      const uint8_t* from = s + ptrdiff_t(i) * s_pitch;
      detail::combine_masked<MODE>(to[0], first.dots(from), first_mask);
      detail::combine_masked<MODE>(to[last_at], last.dots(from), last_mask);
    }
    if (inner_first_ > c0_ + 1 || inner_last_ < c1_ - 1)
      for (int i = 0; i < rows; ++i)
        combine_middle_edges<MODE>(d + ptrdiff_t(i) * d_pitch,
                                   std::span<const uint8_t>(s + ptrdiff_t(i) * s_pitch, row_size));
    if (inner_first_ <= inner_last_)
      combine_joined_rows<MODE>(d + (inner_first_ - c0_), d_pitch, s + ((8 * inner_first_ + shift_) >> 3),
                                s_pitch, rows, size_t(inner_last_ - inner_first_ + 1), shift_ & 7);
  }

  // The edge columns dot by dot from two source bytes, the columns between
  // sixteen at a time.
  template <int MODE>
  void combine_joined_row(uint8_t* bytes, std::span<const uint8_t> row) const {
    detail::combine_masked<MODE>(bytes[0], first_edge_.dots(row.data()), first_);
    combine_middle_edges<MODE>(bytes, row);
    detail::combine_masked<MODE>(bytes[c1_ - c0_], last_edge_.dots(row.data()), last_);
    if (inner_first_ <= inner_last_)
      detail::combine_joined<MODE>(bytes + (inner_first_ - c0_), row.data() + ((8 * inner_first_ + shift_) >> 3),
                                   size_t(inner_last_ - inner_first_ + 1), shift_ & 7);
  }

  // The edge columns between the first and the last, whole bytes, whose
  // source dots may lie outside the row.
  template <int MODE>
  void combine_middle_edges(uint8_t* bytes, std::span<const uint8_t> row) const {
    auto edge = [&](int c) {
      detail::combine_masked<MODE>(bytes[c - c0_], dots_at(row, source_dots_, 8 * c + shift_), 0xFF);
    };
    for (int c = c0_ + 1; c < std::min(inner_first_, c1_); ++c) edge(c);
    for (int c = std::max(inner_last_ + 1, inner_first_); c < c1_; ++c) edge(c);
  }

  template <int MODE>
  void combine_aligned(uint8_t* d, const uint8_t* s) const {
    const int n = bytes();
    if (whole_) {
      combine_whole<MODE>(d, s, size_t(n));
      return;
    }
    if (n == 1) {
      detail::combine_masked<MODE>(d[0], uint8_t(s[0] & tail_), uint8_t(first_ & last_));
      return;
    }
    detail::combine_masked<MODE>(d[0], s[0], first_);
    combine_whole<MODE>(d + 1, s + 1, size_t(n - 2));
    detail::combine_masked<MODE>(d[n - 1], uint8_t(s[n - 1] & tail_), last_);
  }

 private:
  int c0_, c1_;
  uint8_t first_, last_;
  uint8_t tail_ = 0xFF;
  bool aligned_ = false;
  bool whole_ = false;
  bool joined_ = false;
  int inner_first_ = 0, inner_last_ = -1;
  EdgeColumn first_edge_, last_edge_;
  int shift_, source_dots_;
};

}  // namespace gk
