// SPDX-License-Identifier: MIT
#pragma once
// A destination row's bytes combined with as many built source bytes under a
// write mode, sixteen at a time: the rows a stretch writes.

#include <cstddef>
#include <cstdint>

#include "gk/raster/byte_vectors.h"
#include "gk/raster/paint.h"

namespace gk {

// n bytes of a row (`d`) combined with the n bytes `s`: the first and last
// under their masks, the whole bytes between without any. `d` and `s` do
// not meet.
template <int MODE>
[[gnu::always_inline]] inline void combine_row(uint8_t* d, const uint8_t* s, size_t n,
                                               uint8_t first, uint8_t last) {
  if (n == 1) {
    detail::combine_masked<MODE>(d[0], s[0], uint8_t(first & last));
    return;
  }
  // Replacing whole bytes needs no destination bytes read.
  const bool keep_edges = MODE != N_REPLACE || first != 0xFF || last != 0xFF;
  uint8_t d0 = 0, dn = 0;
  if (keep_edges) {
    d0 = d[0];
    dn = d[n - 1];
  }
  if (n < 16) {
    for (size_t i = 0; i < n; ++i) d[i] = detail::apply_mode<MODE, uint8_t>(s[i], d[i]);
  } else {
    // The last sixteen bytes are taken before any changes, so that the
    // overlapping final step combines the same old bytes again.
    const size_t last16 = n - 16;
    const Bytes16 tail = load16(d + last16);
    for (size_t i = 0; i < last16; i += 16)
      store16(d + i, detail::apply_mode<MODE>(load16(s + i), load16(d + i)));
    store16(d + last16, detail::apply_mode<MODE>(load16(s + last16), tail));
  }
  if (keep_edges) {
    // The edge bytes again from their old dots, under their masks.
    d[0] = d0;
    d[n - 1] = dn;
    detail::combine_masked<MODE>(d[0], s[0], first);
    detail::combine_masked<MODE>(d[n - 1], s[n - 1], last);
  }
}

}  // namespace gk
