// SPDX-License-Identifier: MIT
#pragma once
// How large the window opens: 640N x 480N pixels for the scale asked for,
// or for the largest N that fits the display's usable area with room for
// the title bar; a display smaller than 640 x 480 gets the largest 4:3
// size that fits.

#include <string>

namespace host {

struct WindowFit {
  int width = 0, height = 0;
  int scale = 1;     // 0 when not even scale 1 fits
  std::string note;  // what was reduced, for standard error; empty if nothing
};

// The room a window manager's title bar and frame take at most.
inline constexpr int FRAME_ROOM = 48;

WindowFit fit_window(int scale, int usable_width, int usable_height);

}  // namespace host
