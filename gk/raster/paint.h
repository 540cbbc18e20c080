#pragma once
// Painting a DotSet, and the byte-wise row operations that copies and image
// puts share: a run of dots of one row combined with source bytes under a
// write mode, eight dots at a time.

#include <cstdint>
#include <span>

#include "gk/raster/dot_set.h"
#include "gk/raster/patterns.h"
#include "gk/raster/surface.h"

namespace gk {

// The source dot a figure carries: a fill pattern aligned to the dot grid,
// or one value for every dot (the pen).
struct Ink {
  const FillPattern* pattern = nullptr;
  bool value = true;

  static Ink solid(bool v) { return Ink{nullptr, v}; }
  static Ink of_pattern(int n) { return Ink{&fill_pattern(n), true}; }
  uint8_t row_byte(int y) const {
    if (pattern) return (*pattern)[size_t(y & 7)];
    return value ? 0xFF : 0x00;
  }
};

void paint(Surface& surface, const DotSet& dots, const Ink& ink, WriteMode mode);

namespace detail {

// The byte operation of each write mode: source byte s onto destination d.
template <int MODE>
constexpr uint8_t apply_mode(uint8_t s, uint8_t d) {
  if constexpr ((MODE & 4) != 0) s = uint8_t(~s);
  if constexpr ((MODE & 3) == 0) return s;
  if constexpr ((MODE & 3) == 1) return uint8_t(d | s);
  if constexpr ((MODE & 3) == 2) return uint8_t(d ^ s);
  return uint8_t(d & ~s);
}

template <int MODE, class SrcByte>
void combine_bytes(uint8_t* bytes, int c0, int c1, uint8_t first_mask, uint8_t last_mask,
                   SrcByte& src) {
  for (int c = c0; c <= c1; ++c) {
    uint8_t mask = 0xFF;
    if (c == c0) mask = first_mask;
    if (c == c1) mask = uint8_t(mask & last_mask);
    uint8_t& d = bytes[c - c0];
    d = uint8_t((d & ~mask) | (apply_mode<MODE>(src(c), d) & mask));
  }
}

}  // namespace detail

// Combines dots x0..x1 of row y (already inside the surface) with the byte
// that `src(column)` gives for each byte column, whose bit 7 is the dot at
// x = 8 * column. The mode is chosen once per run, not per byte.
template <class SrcByte>
void combine_run(Surface& s, int y, int x0, int x1, WriteMode mode, SrcByte&& src) {
  const uint32_t row = s.row(y);
  if (row == Surface::NO_ROW || x1 < x0) return;
  const int c0 = x0 >> 3, c1 = x1 >> 3;
  // The surface keeps only rows that lie wholly in memory, and x1 is inside
  // the row, so the run's bytes are one span.
  uint8_t* bytes = s.memory().span(row + uint32_t(c0), uint32_t(c1 - c0 + 1)).data();
  const uint8_t first = uint8_t(0xFF >> (x0 & 7)), last = uint8_t(0xFF << (7 - (x1 & 7)));
  switch (mode & 7) {
    case 0: detail::combine_bytes<0>(bytes, c0, c1, first, last, src); break;
    case 1: detail::combine_bytes<1>(bytes, c0, c1, first, last, src); break;
    case 2: detail::combine_bytes<2>(bytes, c0, c1, first, last, src); break;
    case 3: detail::combine_bytes<3>(bytes, c0, c1, first, last, src); break;
    case 4: detail::combine_bytes<4>(bytes, c0, c1, first, last, src); break;
    case 5: detail::combine_bytes<5>(bytes, c0, c1, first, last, src); break;
    case 6: detail::combine_bytes<6>(bytes, c0, c1, first, last, src); break;
    default: detail::combine_bytes<7>(bytes, c0, c1, first, last, src); break;
  }
}

// Eight dots of a row of bytes starting at dot `first`, as one byte with the
// first dot in bit 7; dots before 0 or from `dots` on read as 0.
inline uint8_t dots_at(std::span<const uint8_t> row, int dots, int first) {
  if (first >= 0 && first + 8 <= dots) {
    const size_t at = size_t(first >> 3);
    const int shift = first & 7;
    if (shift == 0) return row[at];
    return uint8_t(((unsigned(row[at]) << 8 | row[at + 1]) << shift) >> 8);
  }
  uint8_t out = 0;
  for (int i = 0; i < 8; ++i) {
    const int x = first + i;
    if (x < 0 || x >= dots) continue;
    if ((row[size_t(x >> 3)] >> (7 - (x & 7))) & 1) out = uint8_t(out | (0x80 >> i));
  }
  return out;
}

// Copies the bytes of row y of a surface (empty when the row is absent).
void read_row(Surface& s, int y, std::span<uint8_t> out);

}  // namespace gk
