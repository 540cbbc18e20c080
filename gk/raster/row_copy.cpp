#include "gk/raster/row_copy.h"

#include "gk/raster/pass_loop.h"

namespace gk {

namespace {

// Rows of 16 x CHUNKS bytes and up to 15 more: fixed moves the compiler
// unrolls, the last 16 bytes taken again from the end.
template <size_t CHUNKS>
void copy_rows_of(uint8_t* d, ptrdiff_t d_pitch, const uint8_t* s, ptrdiff_t s_pitch, int rows,
                  size_t n) {
  for (int r = 0; r < rows; ++r, d += d_pitch, s += s_pitch) {
    std::memcpy(d, s, 16 * CHUNKS);
    if (n % 16 != 0) std::memcpy(d + n - 16, s + n - 16, 16);
  }
}

}  // namespace

GK_PASS_LOOP void copy_whole_rows(uint8_t* d, ptrdiff_t d_pitch, const uint8_t* s, ptrdiff_t s_pitch,
                                  int rows, size_t n) {
  switch (n / 16) {
    case 1: return copy_rows_of<1>(d, d_pitch, s, s_pitch, rows, n);
    case 2: return copy_rows_of<2>(d, d_pitch, s, s_pitch, rows, n);
    case 3: return copy_rows_of<3>(d, d_pitch, s, s_pitch, rows, n);
    case 4: return copy_rows_of<4>(d, d_pitch, s, s_pitch, rows, n);
    case 5: return copy_rows_of<5>(d, d_pitch, s, s_pitch, rows, n);
    case 6: return copy_rows_of<6>(d, d_pitch, s, s_pitch, rows, n);
    case 7: return copy_rows_of<7>(d, d_pitch, s, s_pitch, rows, n);
    case 8: return copy_rows_of<8>(d, d_pitch, s, s_pitch, rows, n);
    default:
      // Rows under 16 bytes, or long enough for memcpy's own call to pay.
      for (int r = 0; r < rows; ++r, d += d_pitch, s += s_pitch) std::memcpy(d, s, n);
  }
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
