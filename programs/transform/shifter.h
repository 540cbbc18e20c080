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

// Where the Shifter keeps the mouse cursor.
extern int16_t shifter_x;
extern int16_t shifter_y;
// Set by Enter or the right button.
extern bool shifter_done;
// Set while the Shifter runs over the print preview: the reduced page on the
// screen is kept and the window is not redrawn when it ends.
extern bool preview_shifter;
// The button word of the last mouse reading; the preview tests it for the
// right button after the Shifter returns.
extern MouseButtons mouse_buttons;

void run_shifter();
void draw_window_frame();
void erase_window_frame();

void reset_shifter();

}  // namespace vellomatic
