// SPDX-License-Identifier: MIT
#include "gk/raster/block_fill.h"

#include <array>
#include <cstring>
#include <numeric>

#include "gk/raster/pass_loop.h"

namespace gk {

namespace {

// One period of a block fill's source is at most PERIOD_BYTES; it is
// repeated up to about REPEAT_BYTES, so that a pass over a block restarts
// the source seldom while building it stays cheap.
constexpr size_t PERIOD_BYTES = 4096;
constexpr size_t REPEAT_BYTES = 1024;

// Rows of the pattern after which it repeats: 1, 2, 4 or 8.
int pattern_period(const Ink& ink) {
  if (!ink.pattern) return 1;
  for (int p = 1; p < 8; p *= 2) {
    bool repeats = true;
    for (int i = 0; i < 8; ++i) repeats = repeats && ink.row_byte(i) == ink.row_byte(i + p);
    if (repeats) return p;
  }
  return 8;
}

// The source of a block, whole rows from a row's first byte on: the dots
// each byte takes (`take`, the mode's inversion already applied) and, for
// the replace modes, the dots it keeps (`keep`, those outside the
// rectangle).
class RepeatingSource {
 public:
  // One period of rows y, y + step, ..., each its ink byte under the
  // column masks, for a block of `size` bytes.
  void build(size_t size, const uint8_t* mask, int y, int step, int period_rows,
             size_t bytes_per_row, const Ink& ink, bool invert, bool with_keep) {
    period_ = size_t(period_rows) * bytes_per_row;
    // Whole periods up to REPEAT_BYTES, but no more than the block needs.
    const size_t wanted =
        std::max(size_t(1), std::min(REPEAT_BYTES / period_, (size + period_ - 1) / period_));
    length_ = wanted * period_;
    for (int r = 0; r < period_rows; ++r) {
      const uint8_t ink_byte = ink.row_byte(y + r * step);
      const uint8_t s = invert ? uint8_t(~ink_byte) : ink_byte;
      uint8_t* take = take_.data() + size_t(r) * bytes_per_row;
      for (size_t c = 0; c < bytes_per_row; ++c) take[c] = uint8_t(s & mask[c]);
      if (!with_keep) continue;
      uint8_t* keep = keep_.data() + size_t(r) * bytes_per_row;
      for (size_t c = 0; c < bytes_per_row; ++c) keep[c] = uint8_t(~mask[c]);
    }
    repeat(take_.data());
    if (with_keep) repeat(keep_.data());
  }

  const uint8_t* take() const { return take_.data(); }
  const uint8_t* keep() const { return keep_.data(); }
  size_t period() const { return period_; }
  size_t length() const { return length_; }

 private:
  void repeat(uint8_t* bytes) const {
    for (size_t filled = period_; filled < length_;) {
      const size_t n = std::min(filled, length_ - filled);
      std::memcpy(bytes + filled, bytes, n);
      filled += n;
    }
  }

  std::array<uint8_t, PERIOD_BYTES> take_, keep_;
  size_t period_ = 0, length_ = 0;
};

// The dots of each byte of a row inside the rectangle.
void column_masks(uint8_t* mask, int bytes_per_row, const ClipRect& area) {
  const int c0 = area.left >> 3, c1 = area.right >> 3;
  std::memset(mask, 0, size_t(bytes_per_row));
  std::memset(mask + c0, 0xFF, size_t(c1 - c0 + 1));
  mask[c0] = first_mask(area.left);
  mask[c1] = uint8_t(mask[c1] & last_mask(area.right));
}

// `n` bytes combined with the source's first n bytes.
template <int MODE>
GK_PASS_LOOP void combine_span(uint8_t* __restrict d, const uint8_t* __restrict take,
                               const uint8_t* __restrict keep, size_t n) {
  for (size_t i = 0; i < n; ++i) {
    if constexpr ((MODE & 3) == 0) d[i] = uint8_t((d[i] & keep[i]) | take[i]);
    if constexpr ((MODE & 3) == 1) d[i] = uint8_t(d[i] | take[i]);
    if constexpr ((MODE & 3) == 2) d[i] = uint8_t(d[i] ^ take[i]);
    if constexpr ((MODE & 3) == 3) d[i] = uint8_t(d[i] & ~take[i]);
  }
}

// `n` bytes combined with one source byte `take` (the mode's inversion
// already applied).
template <int MODE>
GK_PASS_LOOP void combine_constant(uint8_t* __restrict d, uint8_t take, size_t n) {
  for (size_t i = 0; i < n; ++i) {
    if constexpr ((MODE & 3) == 1) d[i] = uint8_t(d[i] | take);
    if constexpr ((MODE & 3) == 2) d[i] = uint8_t(d[i] ^ take);
    if constexpr ((MODE & 3) == 3) d[i] = uint8_t(d[i] & ~take);
  }
}

// Whole rows of one source byte: a memset for the replace modes.
template <int MODE>
void fill_uniform(uint8_t* bytes, size_t size, uint8_t ink_byte) {
  const uint8_t take = (MODE & 4) ? uint8_t(~ink_byte) : ink_byte;
  if constexpr ((MODE & 3) == 0)
    std::memset(bytes, take, size);
  else
    combine_constant<MODE>(bytes, take, size);
}

// Whole rows replaced: the first period written, then the block doubled
// from its own start.
void replace_block(uint8_t* bytes, size_t size, const RepeatingSource& src) {
  size_t done = std::min(size, src.period());
  std::memcpy(bytes, src.take(), done);
  while (done < size) {
    const size_t n = std::min(done, size - done);
    std::memcpy(bytes + done, bytes, n);
    done += n;
  }
}

// A block combined with the source, one pass per repetition of it.
template <int MODE>
void combine_block(uint8_t* bytes, size_t size, const RepeatingSource& src) {
  for (size_t off = 0; off < size; off += src.length())
    combine_span<MODE>(bytes + off, src.take(), src.keep(), std::min(src.length(), size - off));
}

}  // namespace

bool fill_rect_blocks(Surface& s, const ClipRect& a, const Ink& ink, WriteMode mode) {
  const int length = s.bytes_per_row();
  const int c0 = a.left >> 3, c1 = a.right >> 3;
  // Narrow rectangles (a plotted pen dot among them) go row by row; this
  // test comes first so that they pay for nothing else.
  if (2 * (c1 - c0 + 1) < length) return false;
  const int step = s.lane_step();
  const int pattern_rows = pattern_period(ink);
  const int period_rows = pattern_rows / std::gcd(pattern_rows, step);
  if (size_t(period_rows) * size_t(length) > PERIOD_BYTES) return false;
  const bool whole_rows = a.left == 0 && a.right == 8 * length - 1;
  const bool uniform = pattern_rows == 1;
  const bool copy_only = whole_rows && (mode & 3) == N_REPLACE;
  std::array<uint8_t, PERIOD_BYTES> mask;
  column_masks(mask.data(), length, a);
  RepeatingSource src;
  detail::with_mode(mode, [&]<int MODE>() {
    for (int lane = a.top; lane < a.top + step && lane <= a.bottom; ++lane) {
      for (int y = lane; y <= a.bottom;) {
        const int rows = std::min(s.rows_end_to_end(y), (a.bottom - y) / step + 1);
        // From the block's first row's start to its last byte in the rectangle.
        const size_t size = size_t(rows - 1) * size_t(length) + size_t(c1) + 1;
        uint8_t* bytes = s.memory().span(s.row(y), uint32_t(size)).data();
        if (whole_rows && uniform) {
          fill_uniform<MODE>(bytes, size, ink.row_byte(y));
        } else {
          src.build(copy_only ? 0 : size, mask.data(), y, step, period_rows, size_t(length), ink,
                    (MODE & 4) != 0, (MODE & 3) == N_REPLACE && !copy_only);
          if (copy_only)
            replace_block(bytes, size, src);
          else
            combine_block<MODE>(bytes, size, src);
        }
        y += rows * step;
      }
    }
  });
  return true;
}

}  // namespace gk
