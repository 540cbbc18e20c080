// SPDX-License-Identifier: MIT
#pragma once
// The last step of a stretch: each destination row of its area combined
// from the row built for it, 32 bytes at a time where the processor has
// 32-byte vectors.

#include <cstddef>
#include <cstdint>
#include <span>

#include "gk/raster/surface.h"

namespace gk {

// Rows area.top..area.bottom of `dst` (all inside it), bytes from the one
// holding area.left to the one holding area.right (`columns` of them),
// the edge bytes under their masks: row area.top + i takes the built row
// at built + from[i]. The built rows do not meet the destination.
template <int MODE>
void write_built_rows(Surface& dst, const ClipRect& area, const uint8_t* built,
                      std::span<const uint32_t> from, size_t columns);

}  // namespace gk
