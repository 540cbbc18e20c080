// SPDX-License-Identifier: MIT
#pragma once
// The frame of a rounded rectangle or an oval drawn with a w x h pen: the
// shape's dots that lie less than w dots across or h dots down from its
// outside. It keeps inside the shape, is exactly the pen's thickness on a
// rectangle, and touches no dot twice.

#include "gk/raster/paint.h"
#include "gk/raster/shapes.h"

namespace gk {

// The frame's dots inside `limit` (and the surface), painted straight
// away: a frame has at most two runs a row, apart from each other, so each
// dot changes once without the figure being collected first.
void paint_shape_frame(Surface& surface, const ClipRect& limit, const Shape& shape, int pen_width,
                       int pen_height, const Ink& ink, WriteMode mode);

}  // namespace gk
