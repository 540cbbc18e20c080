// SPDX-License-Identifier: MIT
#pragma once
// Icon rotation: the "Rotation Controls" box and the rotation of the icon
// under the rotation source rectangle by 90, 180 or 270 degrees clockwise
// into a target rectangle that the user places.

#include <cstdint>

namespace vellomatic {

// 0: 90 degrees clockwise, 1: 180, 2: 270 (90 counter-clockwise).
extern int16_t rotation_angle;
// Off: the target is erased before the dots are plotted; on: overlaid.
extern bool rotation_overlay;
// On: the source is erased after the plotting.
extern bool rotation_erase_old;

struct RotatedOffset {
  int16_t x;
  int16_t y;
};

// Where the dot at (dx, dy) from the source's corner lands from the anchor,
// for the current rotation_angle (screen y grows downwards).
RotatedOffset rotate_offset(int dx, int dy);

// The box; Enter in it runs rotate_icon.
void rotation_controls();
void rotate_icon();

void reset_rotation();

}  // namespace vellomatic
