// SPDX-License-Identifier: MIT
#pragma once
// How large the window opens: without a scale (0), 4:3 and about nine
// tenths of the display's usable height; with one, 640N x 480N pixels, or
// the largest N that fits the display's usable area with room for the title
// bar; a display smaller than 640 x 480 gets the largest 4:3 size that
// fits. And the sizes the window steps through when asked to be smaller or
// larger while it runs.

#include <string>

namespace host {

struct WindowFit {
  int width = 0, height = 0;
  int scale = 1;     // 0 when not even scale 1 fits
  std::string note;  // what was reduced, for standard error; empty if nothing
};

// The room a window manager's title bar and frame take at most.
inline constexpr int FRAME_ROOM = 48;

// The share of the usable height the window takes when no scale is given.
inline constexpr double DEFAULT_HEIGHT_SHARE = 0.9;
// The window's sizes when stepped: multiples of this, from 640 x 480 up.
inline constexpr int STEP_WIDTH = 160;
inline constexpr int STEP_HEIGHT = 120;

WindowFit fit_window(int scale, int usable_width, int usable_height);

// The next size smaller (`direction` < 0) or larger than a window of
// `width` x `height` pixels: the next multiple of 160 x 120 that is at
// least 640 x 480 and fits the display's usable area. The same size when
// there is none that way.
WindowFit step_window(int width, int height, int direction, int usable_width, int usable_height);

}  // namespace host
