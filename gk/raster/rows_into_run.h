// SPDX-License-Identifier: MIT
#pragma once
// Rows of a bitmap gathered into one run of bytes, end to end in their
// order: the rows of a saved image.

#include <cstddef>
#include <cstdint>

#include "gk/raster/address_range.h"
#include "gk/raster/surface.h"

namespace gk {

// `rows` rows of `src` from row `top` on (all present), `n` bytes of each
// from byte `offset` on, into `d`, which does not meet the rows. `rows_at`
// is the memory those rows take (`rows_range`): the copy may read up to 32
// bytes either side of it when that stays in memory, never outside it.
void copy_rows_into_run(uint8_t* d, const Surface& src, int top, int rows, int offset, size_t n,
                        const AddressRange& rows_at);

}  // namespace gk
