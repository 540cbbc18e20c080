// SPDX-License-Identifier: MIT
#include "gk/raster/built_rows.h"

#include "gk/raster/bytes32.h"
#include "gk/raster/paint.h"
#include "gk/raster/pass_loop.h"
#include "gk/raster/row_combine.h"

namespace gk {

namespace {

// n >= 32 bytes of a row (`d`) combined with the n bytes `s`, 32 at a time
// (the last 32 overlapping the step before, combined with the bytes as
// they were before the loop); the edge bytes put back from their old dots
// and combined under their masks.
// Without EDGES, every byte is replaced whole (N Replace, both masks full).
template <int MODE, bool EDGES>
[[gnu::always_inline]] inline void combine_row32(uint8_t* d, const uint8_t* s, size_t n,
                                                 uint8_t first, uint8_t last) {
  uint8_t d0 = 0, dn = 0;
  if constexpr (EDGES) {
    d0 = d[0];
    dn = d[n - 1];
  }
  const size_t last32 = n - 32;
  const Bytes32 tail = load32(d + last32);
  for (size_t i = 0; i < last32; i += 32) store32(d + i, apply_mode32<MODE>(load32(s + i), load32(d + i)));
  store32(d + last32, apply_mode32<MODE>(load32(s + last32), tail));
  if constexpr (EDGES) {
    d[0] = d0;
    d[n - 1] = dn;
    detail::combine_masked<MODE>(d[0], s[0], first);
    detail::combine_masked<MODE>(d[n - 1], s[n - 1], last);
  }
}

template <int MODE, bool EDGES>
GK_WIDE_LOOP void write_wide_rows(uint8_t* base, const uint32_t* rows, int count, const uint8_t* built,
                                  const uint32_t* from, size_t n, uint8_t first, uint8_t last) {
  for (int i = 0; i < count; ++i)
    combine_row32<MODE, EDGES>(base + rows[i], built + from[i], n, first, last);
}

}  // namespace

template <int MODE>
void write_built_rows(Surface& dst, const ClipRect& area, const uint8_t* built,
                      std::span<const uint32_t> from, size_t columns) {
  const uint8_t first = first_mask(area.left), last = last_mask(area.right);
  // Every row of the area is inside the surface, so the row table holds it.
  uint8_t* base = dst.memory_base() + uint32_t(area.left >> 3);
  const uint32_t* rows = dst.row_table().data() + area.top;
  const int count = area.bottom - area.top + 1;
  if (columns >= 32) {
    if (MODE == N_REPLACE && first == 0xFF && last == 0xFF)
      write_wide_rows<MODE, false>(base, rows, count, built, from.data(), columns, first, last);
    else
      write_wide_rows<MODE, true>(base, rows, count, built, from.data(), columns, first, last);
    return;
  }
  for (int i = 0; i < count; ++i) combine_row<MODE>(base + rows[i], built + from[size_t(i)], columns, first, last);
}

template void write_built_rows<N_REPLACE>(Surface&, const ClipRect&, const uint8_t*, std::span<const uint32_t>, size_t);
template void write_built_rows<N_OVERLAY>(Surface&, const ClipRect&, const uint8_t*, std::span<const uint32_t>, size_t);
template void write_built_rows<N_INVERT>(Surface&, const ClipRect&, const uint8_t*, std::span<const uint32_t>, size_t);
template void write_built_rows<N_ERASE>(Surface&, const ClipRect&, const uint8_t*, std::span<const uint32_t>, size_t);
template void write_built_rows<I_REPLACE>(Surface&, const ClipRect&, const uint8_t*, std::span<const uint32_t>, size_t);
template void write_built_rows<I_OVERLAY>(Surface&, const ClipRect&, const uint8_t*, std::span<const uint32_t>, size_t);
template void write_built_rows<I_INVERT>(Surface&, const ClipRect&, const uint8_t*, std::span<const uint32_t>, size_t);
template void write_built_rows<I_ERASE>(Surface&, const ClipRect&, const uint8_t*, std::span<const uint32_t>, size_t);

}  // namespace gk
