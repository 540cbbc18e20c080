// SPDX-License-Identifier: MIT
#include "gk/raster/joined_rows.h"

#include <cstring>

#include "gk/raster/bytes32.h"
#include "gk/raster/paint.h"
#include "gk/raster/pass_loop.h"

namespace gk {

namespace {

using Words16 = uint16_t __attribute__((vector_size(32)));

[[gnu::always_inline]] inline Bytes32 splat32(uint8_t b) {
  Bytes32 v;
  std::memset(&v, b, sizeof v);
  return v;
}

// Thirty-two bytes from p joined across k dots: each byte shifted left by
// k within itself, the next byte's first k dots brought in from the right
// (8-bit shifts done as 16-bit shifts and a mask).
[[gnu::always_inline]] inline Bytes32 joined32(const uint8_t* p, int k, Bytes32 keep_left,
                                               Bytes32 keep_right) {
  return (Bytes32(Words16(load32(p)) << k) & keep_left) |
         (Bytes32(Words16(load32(p + 1)) >> (8 - k)) & keep_right);
}

// One row of n >= 32 bytes, 32 at a time; the last 32 overlap the step
// before and are combined with the bytes as they were before the loop.
template <int MODE>
[[gnu::always_inline]] inline void joined_row(uint8_t* to, const uint8_t* from, size_t n, int k,
                                              Bytes32 keep_left, Bytes32 keep_right) {
  const size_t last32 = n - 32;
  const Bytes32 tail = load32(to + last32);
  for (size_t i = 0; i < last32; i += 32)
    store32(to + i, apply_mode32<MODE>(joined32(from + i, k, keep_left, keep_right), load32(to + i)));
  store32(to + last32, apply_mode32<MODE>(joined32(from + last32, k, keep_left, keep_right), tail));
}

template <int MODE>
GK_WIDE_LOOP void wide_rows(uint8_t* to, ptrdiff_t to_pitch, const uint8_t* from,
                            ptrdiff_t from_pitch, int rows, size_t n, int k) {
  const Bytes32 keep_left = splat32(uint8_t(0xFF << k)), keep_right = splat32(uint8_t(0xFF >> (8 - k)));
  for (int r = 0; r < rows; ++r, to += to_pitch, from += from_pitch)
    joined_row<MODE>(to, from, n, k, keep_left, keep_right);
}

}  // namespace

template <int MODE>
void combine_joined_rows(uint8_t* to, ptrdiff_t to_pitch, const uint8_t* from,
                         ptrdiff_t from_pitch, int rows, size_t n, int k) {
  if (n < 32) {
    for (int r = 0; r < rows; ++r, to += to_pitch, from += from_pitch)
      detail::combine_joined<MODE>(to, from, n, k);
    return;
  }
  wide_rows<MODE>(to, to_pitch, from, from_pitch, rows, n, k);
}

template void combine_joined_rows<N_REPLACE>(uint8_t*, ptrdiff_t, const uint8_t*, ptrdiff_t, int, size_t, int);
template void combine_joined_rows<N_OVERLAY>(uint8_t*, ptrdiff_t, const uint8_t*, ptrdiff_t, int, size_t, int);
template void combine_joined_rows<N_INVERT>(uint8_t*, ptrdiff_t, const uint8_t*, ptrdiff_t, int, size_t, int);
template void combine_joined_rows<N_ERASE>(uint8_t*, ptrdiff_t, const uint8_t*, ptrdiff_t, int, size_t, int);
template void combine_joined_rows<I_REPLACE>(uint8_t*, ptrdiff_t, const uint8_t*, ptrdiff_t, int, size_t, int);
template void combine_joined_rows<I_OVERLAY>(uint8_t*, ptrdiff_t, const uint8_t*, ptrdiff_t, int, size_t, int);
template void combine_joined_rows<I_INVERT>(uint8_t*, ptrdiff_t, const uint8_t*, ptrdiff_t, int, size_t, int);
template void combine_joined_rows<I_ERASE>(uint8_t*, ptrdiff_t, const uint8_t*, ptrdiff_t, int, size_t, int);

}  // namespace gk
