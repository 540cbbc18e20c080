// SPDX-License-Identifier: MIT
#pragma once
// The four directions a bit-mapped glyph can be turned to, and how a dot of
// the glyph's own frame lands on the surface.
//
// The glyph frame has u along the baseline (rightwards in upright text) and
// v across it (downwards in upright text); (0, 0) is the pen.

namespace gk::text {

enum class Quadrant { Right, Up, Left, Down };

// Any angle in tenths of a degree, to the nearest quarter turn.
constexpr Quadrant quadrant_of(int path) {
  const int a = ((path % 3600) + 3600) % 3600;
  return Quadrant(((a + 450) / 900) % 4);
}

struct DotXY {
  int x = 0, y = 0;
};

constexpr DotXY turn(Quadrant q, int u, int v) {
  switch (q) {
    case Quadrant::Right: return {u, v};
    case Quadrant::Up: return {v, -u};
    case Quadrant::Left: return {-u, -v};
    default: return {-v, u};
  }
}

}  // namespace gk::text
