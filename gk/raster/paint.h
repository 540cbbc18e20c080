// SPDX-License-Identifier: MIT
#pragma once
// Painting a DotSet, and the byte-wise row operations that copies and image
// puts share: a run of dots of one row combined with source bytes under a
// write mode, eight dots at a time.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <span>

#include "gk/raster/byte_vectors.h"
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
// A rectangle's dots inside `area` (and the surface), row by row: the same
// result as painting its DotSet, without collecting it first.
void paint_rect(Surface& surface, const ClipRect& area, const Ink& ink, WriteMode mode);

namespace detail {
template <class F>
void with_mode(WriteMode mode, F&& f);
}  // namespace detail

// A figure of at most one run a row, painted straight away: row y's run is
// `row_of(y)` (a Run with x0 and x1) for the rows top..bottom, each cut to
// `limit` and the surface. The same result as painting its DotSet.
template <class RowOf>
void paint_rows(Surface& surface, const ClipRect& limit, int top, int bottom, RowOf&& row_of,
                const Ink& ink, WriteMode mode);

namespace detail {

// The operation of each write mode on eight (or 64) dots at once: source
// s onto destination d.
template <int MODE, class T>
constexpr T apply_mode(T s, T d) {
  if constexpr ((MODE & 4) != 0) s = T(~s);
  if constexpr ((MODE & 3) == 0) return s;
  if constexpr ((MODE & 3) == 1) return T(d | s);
  if constexpr ((MODE & 3) == 2) return T(d ^ s);
  return T(d & ~s);
}

// Dots of one row byte under `mask` take the mode's result; the others stay.
template <int MODE>
inline void combine_masked(uint8_t& d, uint8_t s, uint8_t mask) {
  d = uint8_t((d & ~mask) | (apply_mode<MODE, uint8_t>(s, d) & mask));
}

// Bytes c0..c1 of a row (`bytes` points at c0): the first and last under
// their masks, the whole bytes between without any.
template <int MODE, class SrcByte>
void combine_bytes(uint8_t* bytes, int c0, int c1, uint8_t first_mask, uint8_t last_mask,
                   SrcByte& src) {
  if (c0 == c1) {
    combine_masked<MODE>(bytes[0], src(c0), uint8_t(first_mask & last_mask));
    return;
  }
  combine_masked<MODE>(bytes[0], src(c0), first_mask);
  for (int c = c0 + 1; c < c1; ++c) {
    uint8_t& d = bytes[c - c0];
    d = apply_mode<MODE, uint8_t>(src(c), d);
  }
  combine_masked<MODE>(bytes[c1 - c0], src(c1), last_mask);
}

// `size` bytes combined with one source byte: a memset for the replace
// modes, a loop over the bytes for the others.
template <int MODE>
void fill_block(uint8_t* bytes, size_t size, uint8_t src) {
  if constexpr ((MODE & 3) == 0) {
    std::memset(bytes, apply_mode<MODE, uint8_t>(src, 0), size);
  } else {
    // A plain byte loop: the compiler turns it into vector instructions.
    for (size_t i = 0; i < size; ++i) bytes[i] = apply_mode<MODE, uint8_t>(src, bytes[i]);
  }
}

// Sixteen copies of one byte.
inline Bytes16 splat16(uint8_t b) {
  Bytes16 v;
  std::memset(&v, b, sizeof v);
  return v;
}

// Runs of 16 to 255 bytes, a figure's rows: sixteen bytes a step with no
// call, the last sixteen overlapping the step before (combined with the
// bytes as they were before the loop, so they come out the same), and the
// two edge bytes put back from their old dots and combined under their
// masks afterwards.
constexpr int SHORT_RUN_MIN = 16, SHORT_RUN_MAX = 255;

template <int MODE>
void fill_short_run(uint8_t* bytes, int count, uint8_t first_mask, uint8_t last_mask, uint8_t s) {
  const uint8_t d0 = bytes[0], dn = bytes[count - 1];
  const Bytes16 source = splat16(s);
  const size_t last16 = size_t(count - 16);
  if constexpr ((MODE & 3) == 0) {
    const Bytes16 v = apply_mode<MODE>(source, Bytes16{});
    for (size_t i = 0; i < last16; i += 16) store16(bytes + i, v);
    store16(bytes + last16, v);
  } else {
    const Bytes16 tail = load16(bytes + last16);
    for (size_t i = 0; i < last16; i += 16)
      store16(bytes + i, apply_mode<MODE>(source, load16(bytes + i)));
    store16(bytes + last16, apply_mode<MODE>(source, tail));
  }
  bytes[0] = d0;
  bytes[count - 1] = dn;
  combine_masked<MODE>(bytes[0], s, first_mask);
  combine_masked<MODE>(bytes[count - 1], s, last_mask);
}

// The 1 to 13 whole bytes between the edges of a run of 3 to 15 bytes in
// a replace mode: two stores of 8, 4 or 2 bytes that overlap, or one byte;
// for so few bytes a call to memset costs more than the bytes.
inline void set_few(uint8_t* bytes, size_t n, uint8_t v) {
  auto two = [&]<size_t W>() {
    uint8_t word[W];
    std::memset(word, v, W);
    std::memcpy(bytes, word, W);
    std::memcpy(bytes + n - W, word, W);
  };
  if (n >= 8) {
    two.template operator()<8>();
  } else if (n >= 4) {
    two.template operator()<4>();
  } else if (n >= 2) {
    two.template operator()<2>();
  } else {
    bytes[0] = v;
  }
}

// The bytes of a run with one source byte throughout: the first and last
// under their masks, the whole bytes between as a block.
template <int MODE>
void fill_bytes(uint8_t* bytes, int count, uint8_t first_mask, uint8_t last_mask, uint8_t s) {
  if (count == 1) {
    combine_masked<MODE>(bytes[0], s, uint8_t(first_mask & last_mask));
    return;
  }
  if (count >= SHORT_RUN_MIN && count <= SHORT_RUN_MAX) {
    fill_short_run<MODE>(bytes, count, first_mask, last_mask, s);
    return;
  }
  if constexpr ((MODE & 3) == 0) {
    if (count < SHORT_RUN_MIN) {
      combine_masked<MODE>(bytes[0], s, first_mask);
      if (count > 2) set_few(bytes + 1, size_t(count - 2), apply_mode<MODE, uint8_t>(s, 0));
      combine_masked<MODE>(bytes[count - 1], s, last_mask);
      return;
    }
  }
  combine_masked<MODE>(bytes[0], s, first_mask);
  fill_block<MODE>(bytes + 1, size_t(count - 2), s);
  combine_masked<MODE>(bytes[count - 1], s, last_mask);
}

// Calls f.template operator()<MODE>() with the mode as a constant, so each
// mode gets its own loop.
template <class F>
void with_mode(WriteMode mode, F&& f) {
  switch (mode & 7) {
    case 0: f.template operator()<0>(); break;
    case 1: f.template operator()<1>(); break;
    case 2: f.template operator()<2>(); break;
    case 3: f.template operator()<3>(); break;
    case 4: f.template operator()<4>(); break;
    case 5: f.template operator()<5>(); break;
    case 6: f.template operator()<6>(); break;
    default: f.template operator()<7>(); break;
  }
}

}  // namespace detail

// The bytes of row y holding dots x0..x1 (already inside the surface), or
// null when the row is absent. The surface keeps only rows that lie wholly
// in memory, and x1 is inside the row, so the run's bytes are one span.
inline uint8_t* run_bytes(Surface& s, int y, int x0, int x1) {
  const uint32_t row = s.row(y);
  if (row == Surface::NO_ROW || x1 < x0) return nullptr;
  return s.memory().span(row + uint32_t(x0 >> 3), uint32_t((x1 >> 3) - (x0 >> 3) + 1)).data();
}

inline uint8_t first_mask(int x0) { return uint8_t(0xFF >> (x0 & 7)); }
inline uint8_t last_mask(int x1) { return uint8_t(0xFF << (7 - (x1 & 7))); }

// Combines dots x0..x1 of row y (already inside the surface) with the byte
// that `src(column)` gives for each byte column, whose bit 7 is the dot at
// x = 8 * column. The mode is chosen once per run, not per byte.
template <class SrcByte>
void combine_run(Surface& s, int y, int x0, int x1, WriteMode mode, SrcByte&& src) {
  uint8_t* bytes = run_bytes(s, y, x0, x1);
  if (!bytes) return;
  detail::with_mode(mode, [&]<int MODE>() {
    detail::combine_bytes<MODE>(bytes, x0 >> 3, x1 >> 3, first_mask(x0), last_mask(x1), src);
  });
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
  if (first + 8 <= 0 || first >= dots) return 0;
  // The two bytes under the eight dots (0 outside the row), shifted to
  // start at `first`, then the dots from `dots` on cleared.
  auto byte_at = [&](int b) -> unsigned { return b >= 0 && 8 * b < dots ? row[size_t(b)] : 0u; };
  const int b = first >> 3;
  const unsigned window = (byte_at(b) << 8 | byte_at(b + 1)) << (first & 7);
  uint8_t out = uint8_t(window >> 8);
  if (dots - first < 8) out = uint8_t(out & (0xFF << (8 - (dots - first))));
  return out;
}

namespace detail {

// Sixteen bytes each shifted left (right) by k (1..7) within itself, the
// bits shifted out dropped: 8-bit shifts done as 16-bit shifts and a mask.
using Words8 = uint16_t __attribute__((vector_size(16)));
inline Bytes16 shift_bytes_left(Bytes16 v, int k) {
  return Bytes16(Words8(v) << k) & splat16(uint8_t(0xFF << k));
}
inline Bytes16 shift_bytes_right(Bytes16 v, int k) {
  return Bytes16(Words8(v) >> k) & splat16(uint8_t(0xFF >> k));
}

// n destination bytes combined with source bytes joined across a shift of
// k (1..7) dots: byte i takes the low 8 - k dots of from[i] and the first k
// of from[i + 1], so from[0..n] are read. Sixteen at a time; the last
// sixteen are combined with the destination bytes as they were before the
// loop, so the step that overlaps it gives the same bytes again.
template <int MODE>
void combine_joined(uint8_t* to, const uint8_t* from, size_t n, int k) {
  auto joined = [k](const uint8_t* p) {
    return shift_bytes_left(load16(p), k) | shift_bytes_right(load16(p + 1), 8 - k);
  };
  if (n < 16) {
    for (size_t i = 0; i < n; ++i)
      to[i] = apply_mode<MODE, uint8_t>(uint8_t((from[i] << k) | (from[i + 1] >> (8 - k))), to[i]);
    return;
  }
  const size_t last16 = n - 16;
  const Bytes16 tail = load16(to + last16);
  for (size_t i = 0; i < last16; i += 16) store16(to + i, apply_mode<MODE>(joined(from + i), load16(to + i)));
  store16(to + last16, apply_mode<MODE>(joined(from + last16), tail));
}

// Bytes c0..c1 of a destination row (`bytes` points at c0) combined with a
// source row shifted into their grid: destination dot x takes source dot
// x + shift of `row`, whose dots from `width` on (and before 0) read as 0.
// Between the edges every byte is two source bytes joined, with no test.
template <int MODE>
void combine_shifted(uint8_t* bytes, int c0, int c1, uint8_t first_mask, uint8_t last_mask,
                     std::span<const uint8_t> row, int width, int shift) {
  auto edge = [&](int c, uint8_t mask) {
    combine_masked<MODE>(bytes[c - c0], dots_at(row, width, 8 * c + shift), mask);
  };
  if (c0 == c1) {
    edge(c0, uint8_t(first_mask & last_mask));
    return;
  }
  // Columns whose eight source dots all lie inside the row.
  const int lo = std::max(c0 + 1, (-shift + 7) >= 0 ? (-shift + 7) / 8 : 0);
  const int hi = std::min(c1 - 1, width - 8 - shift >= 0 ? (width - 8 - shift) / 8 : -1);
  edge(c0, first_mask);
  for (int c = c0 + 1; c < std::min(lo, c1); ++c) edge(c, 0xFF);
  if (lo <= hi) {
    const uint8_t* from = row.data() + ((8 * lo + shift) >> 3);
    uint8_t* to = bytes + (lo - c0);
    const int n = hi - lo + 1, k = shift & 7;
    if (k == 0 && MODE == N_REPLACE) {
      std::memmove(to, from, size_t(n));
    } else if (k == 0) {
      for (int i = 0; i < n; ++i) to[i] = apply_mode<MODE, uint8_t>(from[i], to[i]);
    } else {
      combine_joined<MODE>(to, from, size_t(n), k);
    }
  }
  for (int c = std::max(hi + 1, lo); c < c1; ++c) edge(c, 0xFF);
  edge(c1, last_mask);
}

}  // namespace detail

template <class RowOf>
void paint_rows(Surface& surface, const ClipRect& limit, int top, int bottom, RowOf&& row_of,
                const Ink& ink, WriteMode mode) {
  const ClipRect l = limit.intersect(surface.bounds());
  const int first = std::max(top, l.top), last = std::min(bottom, l.bottom);
  if (first > last || l.left > l.right) return;
  detail::with_mode(mode, [&]<int MODE>() {
    for (int y = first; y <= last; ++y) {
      const auto run = row_of(y);
      const int x0 = std::max(run.x0, l.left), x1 = std::min(run.x1, l.right);
      if (x1 < x0) continue;
      // Every row inside the surface is there and lies wholly in memory.
      detail::fill_bytes<MODE>(surface.row_bytes(y) + (x0 >> 3), (x1 >> 3) - (x0 >> 3) + 1,
                               first_mask(x0), last_mask(x1), ink.row_byte(y));
    }
  });
}

}  // namespace gk
