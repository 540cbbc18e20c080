// SPDX-License-Identifier: MIT
#pragma once
// The Shifter: the whole page's outline at half width and a quarter height,
// with a frame that stands for the screen window. The user moves the frame
// with the keys or drags it with the left button; Enter or the right button
// leaves, and the window stays where the frame was left.
//
// Map geometry in screen dots: the map is (128, 0)-(608, 176); one map dot
// across is two page dots, one map line four page rows. The window frame is
// (128 + 4 window_col, window_row / 4)-(448 + 4 window_col, window_row / 4
// + 49). The mouse cursor is kept inside (288, 25)-(448, 152), where its
// position (x, y) stands for the window (4 y - 100, (x - 288) / 4).

#include <cstdint>

#include "programs/kernel/gk.h"

namespace vellomatic {

// What the Shifter runs over: the page, whose window it shows and redraws
// when it ends, or the print preview's reduced page, which it keeps.
enum class ShifterOver { PAGE, PREVIEW };
// How the Shifter was left.
enum class ShifterExit { ENTER, RIGHT_BUTTON };

// The Shifter's state while it runs.
struct ShifterState {
  // Where the Shifter keeps the mouse cursor.
  int16_t shifter_x = 0;
  int16_t shifter_y = 0;
  // Set by Enter or the right button.
  bool shifter_done = false;
  // Set while the Shifter runs over the print preview.
  bool preview_shifter = false;
  // The button word of the last mouse reading.
  MouseButtons mouse_buttons = MOUSE_NONE;
  KernelRect map_rect;
  KernelRect window_frame;
};
extern ShifterState shifter_state;

ShifterExit run_shifter(ShifterOver over = ShifterOver::PAGE);
void draw_window_frame();
void erase_window_frame();

void reset_shifter();

}  // namespace vellomatic
