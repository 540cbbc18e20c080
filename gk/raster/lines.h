// SPDX-License-Identifier: MIT
#pragma once
// Lines drawn with a rectangular pen: the pen's top-left dot follows the
// line from one end to the other (Bresenham), a dash style decides which
// steps leave a stamp, and the line ends may carry arrowheads.

#include <span>

#include "gk/raster/dot_set.h"

namespace gk {

class FigureMask;

enum LineEnd : int {
  LINE_END_PLAIN = 0,   // the pen's own shape at both ends
  LINE_END_ARROW = 1,   // an arrowhead at the end point
  LINE_END_ARROWS = 2,  // arrowheads at both ends
};

inline constexpr int PEN_SIZE_MAX = 128;

struct Pen {
  int width = 1, height = 1;  // 1..PEN_SIZE_MAX
  int end = LINE_END_PLAIN;
  int dash = 0;               // dash style 0..7
};

struct Point {
  int x = 0, y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

// The line from a to b, both ends included, with the pen's dash and ends.
void add_line(DotSet& dots, const Pen& pen, Point a, Point b);
// The closed outline through the points, dashed, without arrowheads.
void add_closed_polyline(DotSet& dots, const Pen& pen, std::span<const Point> points);
// The same into a figure mask, whose area holds the outline's dots that
// are drawn.
void add_closed_polyline(FigureMask& mask, const Pen& pen, std::span<const Point> points);

}  // namespace gk
