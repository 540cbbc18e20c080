// SPDX-License-Identifier: MIT
#pragma once
// Copies between two bitmaps, at the same size or scaled.
//
// Rectangles here are spans of dots: corners in any order, the copy moves
// right - left dots across and bottom - top rows down, starting at the
// smaller corner. Source dots outside the source bitmap read as 0. The
// destination is limited by `clip` (both corners included) and by the
// destination bitmap. The source is read whole before anything is written,
// so a copy within one bitmap may overlap itself.

#include "gk/raster/shapes.h"
#include "gk/raster/surface.h"

namespace gk {

// The source rectangle's size, placed at the destination's smaller corner.
void copy_bits(Surface& src, Surface& dst, const Box& from, const Box& to, const ClipRect& clip,
               WriteMode mode);

// The source rectangle scaled to the destination rectangle. Each destination
// dot takes the source dot under its centre, so magnifying by whole factors
// and reducing again gives the original back exactly.
void stretch_bits(Surface& src, Surface& dst, const Box& from, const Box& to,
                  const ClipRect& clip, WriteMode mode);

}  // namespace gk
