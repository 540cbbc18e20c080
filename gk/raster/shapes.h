// SPDX-License-Identifier: MIT
#pragma once
// Filled and framed shapes: rectangles, rounded rectangles, ovals (convex
// shapes given by one run per row) and polygons (even-odd rule).
//
// Corners arrive in any order and both are part of the shape, so corners
// that coincide make a one-dot shape.

#include <span>

#include "gk/raster/dot_set.h"
#include "gk/raster/figure_mask.h"
#include "gk/raster/lines.h"

namespace gk {

struct Box {
  int left = 0, top = 0, right = 0, bottom = 0;  // sorted, both corners included
};
Box sorted_box(int x0, int y0, int x1, int y1);

enum class ShapeKind { Rect, RoundRect, Oval };

struct Shape {
  ShapeKind kind = ShapeKind::Rect;
  Box box;
  int corner_width = 0, corner_height = 0;  // rounded rectangles only

  // The shape's dots on row y (empty outside the shape).
  Run row(int y) const;
};

// The smallest rectangle holding the points (empty for none): every dot of
// a polygon's fill lies inside it.
ClipRect bounds_of(std::span<const Point> points);

// Dots whose centres lie inside the polygon by the even-odd rule, and the
// dots of its outline; the points are dot centres.
void add_polygon_fill(FigureMask& mask, std::span<const Point> points);

}  // namespace gk
