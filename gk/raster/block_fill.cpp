#include "gk/raster/block_fill.h"

#include <array>
#include <cstring>
#include <numeric>

namespace gk {

namespace {

// One period of a block fill's source is at most this many bytes; it is
// repeated up to REPEAT_BYTES so that the passes over a block are long.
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
// each byte takes (`take`, the mode's inversion already applied) and the
// dots it keeps (`keep`, the bytes and dots outside the rectangle).
struct RepeatingSource {
  std::array<uint8_t, PERIOD_BYTES> take, keep;
  size_t period = 0;  // bytes of one period
  size_t length = 0;  // bytes filled: a whole number of periods
};

// The dots of each byte of a row inside the rectangle.
void column_masks(uint8_t* mask, int bytes_per_row, const ClipRect& area) {
  const int c0 = area.left >> 3, c1 = area.right >> 3;
  std::memset(mask, 0, size_t(bytes_per_row));
  std::memset(mask + c0, 0xFF, size_t(c1 - c0 + 1));
  mask[c0] = first_mask(area.left);
  mask[c1] = uint8_t(mask[c1] & last_mask(area.right));
}

// One period of rows y, y + step, ..., each its ink byte under the column
// masks, repeated up to `repeat` bytes.
void build_source(RepeatingSource& out, const uint8_t* mask, int y, int step, int period_rows,
                  int bytes_per_row, const Ink& ink, bool invert, size_t repeat) {
  const size_t length = size_t(bytes_per_row);
  for (int r = 0; r < period_rows; ++r) {
    const uint8_t ink_byte = ink.row_byte(y + r * step);
    const uint8_t s = invert ? uint8_t(~ink_byte) : ink_byte;
    uint8_t* take = out.take.data() + size_t(r) * length;
    for (size_t c = 0; c < length; ++c) take[c] = uint8_t(s & mask[c]);
    uint8_t* keep = out.keep.data() + size_t(r) * length;
    for (size_t c = 0; c < length; ++c) keep[c] = uint8_t(~mask[c]);
  }
  out.period = size_t(period_rows) * length;
  out.length = out.period;
  const size_t target = std::max(out.period, std::min(repeat, PERIOD_BYTES) / out.period * out.period);
  while (out.length < target) {
    const size_t n = std::min(out.length, target - out.length);
    std::memcpy(out.take.data() + out.length, out.take.data(), n);
    std::memcpy(out.keep.data() + out.length, out.keep.data(), n);
    out.length += n;
  }
}

// `n` bytes combined with the source's first n bytes.
template <int MODE>
void combine_span(uint8_t* __restrict d, const uint8_t* __restrict take,
                  const uint8_t* __restrict keep, size_t n) {
  for (size_t i = 0; i < n; ++i) {
    if constexpr ((MODE & 3) == 0) d[i] = uint8_t((d[i] & keep[i]) | take[i]);
    if constexpr ((MODE & 3) == 1) d[i] = uint8_t(d[i] | take[i]);
    if constexpr ((MODE & 3) == 2) d[i] = uint8_t(d[i] ^ take[i]);
    if constexpr ((MODE & 3) == 3) d[i] = uint8_t(d[i] & ~take[i]);
  }
}

// Whole rows replaced: the first period written, then the block doubled
// from its own start.
void replace_block(uint8_t* bytes, size_t size, const RepeatingSource& src) {
  size_t done = std::min(size, src.period);
  std::memcpy(bytes, src.take.data(), done);
  while (done < size) {
    const size_t n = std::min(done, size - done);
    std::memcpy(bytes + done, bytes, n);
    done += n;
  }
}

template <int MODE>
void combine_block(uint8_t* bytes, size_t size, const RepeatingSource& src) {
  for (size_t off = 0; off < size; off += src.length)
    combine_span<MODE>(bytes + off, src.take.data(), src.keep.data(), std::min(src.length, size - off));
}

}  // namespace

bool fill_rect_blocks(Surface& s, const ClipRect& a, const Ink& ink, WriteMode mode) {
  const int length = s.bytes_per_row();
  const int c0 = a.left >> 3, c1 = a.right >> 3;
  const int step = s.lane_step();
  const int pattern_rows = pattern_period(ink);
  const int period_rows = pattern_rows / std::gcd(pattern_rows, step);
  if (2 * (c1 - c0 + 1) < length || size_t(period_rows) * size_t(length) > PERIOD_BYTES) return false;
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
          detail::fill_block<MODE>(bytes, size, ink.row_byte(y));
        } else {
          build_source(src, mask.data(), y, step, period_rows, length, ink, (MODE & 4) != 0,
                       copy_only ? 0 : REPEAT_BYTES);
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
