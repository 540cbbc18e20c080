// SPDX-License-Identifier: MIT
#pragma once
// Rectangle fills done block by block: the rows of a lane that lie end to
// end in memory are one block, combined in a single pass with a source that
// repeats every few rows (the pattern's period along the lane), its bytes
// outside the rectangle masked off so that they keep their dots.

#include "gk/raster/paint.h"
#include "gk/raster/surface.h"

namespace gk {

// Fills `area` (already inside the surface) as `paint_rect` does, when the
// rectangle spans enough of each row for whole blocks to pay; returns false,
// having changed nothing, when it does not.
bool fill_rect_blocks(Surface& surface, const ClipRect& area, const Ink& ink, WriteMode mode);

}  // namespace gk
