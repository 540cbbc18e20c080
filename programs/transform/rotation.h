// SPDX-License-Identifier: MIT
#pragma once
// Icon rotation: the "Rotation Controls" box and the rotation of the icon
// under the rotation source rectangle by 90, 180 or 270 degrees clockwise
// into a target rectangle that the user places.

#include <cstdint>

namespace vellomatic {

// The settings of the "Rotation Controls" box.
struct RotationSettings {
  // 0: 90 degrees clockwise, 1: 180, 2: 270 (90 counter-clockwise).
  int16_t rotation_angle = 0;
  // Off: the target is erased before the dots are plotted; on: overlaid.
  bool rotation_overlay = false;
  // On: the source is erased after the plotting.
  bool rotation_erase_old = false;
};
extern RotationSettings rotation_settings;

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
