// SPDX-License-Identifier: MIT
#include "gk/raster/row_copy.h"

#include "gk/raster/pass_loop.h"

namespace gk {

namespace {

// Rows of 16 x CHUNKS bytes and up to 15 more: fixed moves the compiler
// unrolls, the last 16 bytes taken again from the end. CHUNKS 0 is a plain
// memcpy, for rows under 16 bytes or long enough for its call to pay.
template <size_t CHUNKS>
inline void copy_row_of(uint8_t* d, const uint8_t* s, size_t n) {
  if constexpr (CHUNKS == 0) {
    std::memcpy(d, s, n);
  } else {
    std::memcpy(d, s, 16 * CHUNKS);
    if (n % 16 != 0) std::memcpy(d + n - 16, s + n - 16, 16);
  }
}

template <size_t CHUNKS>
void copy_rows_of(uint8_t* d, ptrdiff_t d_pitch, const uint8_t* s, ptrdiff_t s_pitch, int rows,
                  size_t n) {
  for (int r = 0; r < rows; ++r, d += d_pitch, s += s_pitch) copy_row_of<CHUNKS>(d, s, n);
}

// Calls f.template operator()<CHUNKS>() with the chunk count of rows of n
// bytes as a constant, so each length gets its own unrolled loop.
template <class F>
void with_chunks(size_t n, F&& f) {
  switch (n / 16) {
    case 1: return f.template operator()<1>();
    case 2: return f.template operator()<2>();
    case 3: return f.template operator()<3>();
    case 4: return f.template operator()<4>();
    case 5: return f.template operator()<5>();
    case 6: return f.template operator()<6>();
    case 7: return f.template operator()<7>();
    case 8: return f.template operator()<8>();
    default: return f.template operator()<0>();
  }
}

}  // namespace

void copy_whole_rows(uint8_t* d, ptrdiff_t d_pitch, const uint8_t* s, ptrdiff_t s_pitch, int rows,
                     size_t n) {
  with_chunks(n, [&]<size_t CHUNKS>() { copy_rows_of<CHUNKS>(d, d_pitch, s, s_pitch, rows, n); });
}

template <int MODE>
GK_PASS_LOOP void combine_whole_rows(uint8_t* d, ptrdiff_t d_pitch, const uint8_t* s,
                                     ptrdiff_t s_pitch, int rows, size_t n) {
  for (int r = 0; r < rows; ++r, d += d_pitch, s += s_pitch) combine_whole<MODE>(d, s, n);
}

template void combine_whole_rows<N_OVERLAY>(uint8_t*, ptrdiff_t, const uint8_t*, ptrdiff_t, int, size_t);
template void combine_whole_rows<N_INVERT>(uint8_t*, ptrdiff_t, const uint8_t*, ptrdiff_t, int, size_t);
template void combine_whole_rows<N_ERASE>(uint8_t*, ptrdiff_t, const uint8_t*, ptrdiff_t, int, size_t);
template void combine_whole_rows<I_REPLACE>(uint8_t*, ptrdiff_t, const uint8_t*, ptrdiff_t, int, size_t);
template void combine_whole_rows<I_OVERLAY>(uint8_t*, ptrdiff_t, const uint8_t*, ptrdiff_t, int, size_t);
template void combine_whole_rows<I_INVERT>(uint8_t*, ptrdiff_t, const uint8_t*, ptrdiff_t, int, size_t);
template void combine_whole_rows<I_ERASE>(uint8_t*, ptrdiff_t, const uint8_t*, ptrdiff_t, int, size_t);

}  // namespace gk
