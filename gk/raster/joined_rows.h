// SPDX-License-Identifier: MIT
#pragma once
// A strip of rows whose source lies off the destination's byte grid: in
// every row, n destination bytes each joined from two neighbouring source
// bytes across a shift of k (1..7) dots and combined under a write mode, as
// a copy or an image put moved sideways by a few dots makes them.

#include <cstddef>
#include <cstdint>

namespace gk {

// Row r's destination bytes start at to + r * to_pitch, its source bytes
// at from + r * from_pitch: byte i takes the low 8 - k dots of from[i] and
// the first k of from[i + 1], so from[0..n] are read. No destination byte
// is a source byte of any row.
template <int MODE>
void combine_joined_rows(uint8_t* to, ptrdiff_t to_pitch, const uint8_t* from,
                         ptrdiff_t from_pitch, int rows, size_t n, int k);

}  // namespace gk
