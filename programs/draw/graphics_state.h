// SPDX-License-Identifier: MIT
#pragma once
// The drawing attributes of the graphics mode, alive for the whole run; they
// survive leaving and entering the mode again.

#include <cstdint>

namespace vellomatic {

enum ShapeStyle : int16_t { OUTLINE = 0, FILL = 1, FILL_AND_OUTLINE = 2 };

struct GraphicsState {
  int16_t pen_width = 1;
  int16_t pen_height = 1;
  int16_t write_mode = 0;
  int16_t fill_pattern = 1;
  int16_t line_end_style = 0;
  int16_t line_dash_style = 0;
  int16_t corner_width = 40;
  int16_t corner_height = 40;
  int16_t rect_style = OUTLINE;
  int16_t round_rect_style = OUTLINE;
  int16_t oval_style = OUTLINE;
  int16_t polygon_style = OUTLINE;
  int16_t spray_pattern = 0;
  int16_t seed_pattern = 0;
  int16_t spline_step = 20;
  int16_t putty_cut = 0;
  int16_t stamp_cut = 0;
  int16_t last_x = 100;
  int16_t last_y = 100;
};

extern GraphicsState graphics_state;

// The graphics tools' own cursor.
extern int16_t cursor_x;
extern int16_t cursor_y;

}  // namespace vellomatic
