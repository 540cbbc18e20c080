// SPDX-License-Identifier: MIT
#pragma once
// The spline tool (Alt-3): control points placed at equal horizontal steps
// of spline_step, by keys or mouse, and a smooth curve y = f(x) drawn
// through them with the user's pen. F9 draws the last curve again from the
// cursor.

#include "programs/core/keys.h"
#include "programs/draw/spline_math.h"

namespace vellomatic {

// The points of the curve being placed, and a copy of the points of the
// last curve finished (drawn or refused).
struct SplineState {
  SplinePoints spline_points;
  SplinePoints last_spline;
};
extern SplineState spline_state;

KeyCode spline_tool();
// Draws the curve through the points placed with the pen as applied: answers 1
// when drawn, 0 when the data was refused (fewer than 3 points, unequal
// steps).
int16_t draw_spline();

void reset_spline();

}  // namespace vellomatic
