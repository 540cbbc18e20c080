// SPDX-License-Identifier: MIT
#pragma once
// The hit rectangles of the graphics mode's menus and of the three fields of
// its status line, filled once at start-up by layout_hit_rects.

#include <array>
#include <cstdint>

#include "programs/kernel/gk.h"

namespace vellomatic {

struct HitRect {
  KernelRect rect;
  int16_t code;  // what a click in the rectangle answers
};

inline constexpr int MENU_HIT_COUNT = 19;
// Line boxes answer 1..8, buttons from here on.
inline constexpr int16_t FIRST_BUTTON_CODE = 70;

struct HitRects {
  // In the order menu_hit tests them: the line boxes 1..8, then the button
  // rows 70..120 on the left and 71..111 on the right.
  std::array<HitRect, MENU_HIT_COUNT> menu_hit_rects{};
  // "F1-Text", "F2-Graphics", "F3-Screen" of the graphics status line.
  std::array<KernelRect, 3> status_button_rects{};
};
extern HitRects hit_rects;

void layout_hit_rects();
void reset_hit_rects();

}  // namespace vellomatic
