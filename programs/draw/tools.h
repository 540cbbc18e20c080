// SPDX-License-Identifier: MIT
#pragma once
// The drawing tools of the graphics mode. Each starts with the cursor at
// (last_x, last_y), runs until a key that is not one of its own ends it,
// keeps the cursor in last_x/last_y and returns that key; a left click on a
// status-line field ends it with F1, F2 or F3. The seed fill, the spray can
// and the eraser start at (100,100) instead and leave last_x/last_y alone.

#include "programs/core/keys.h"

namespace vellomatic {

KeyCode pencil_tool();
KeyCode line_tool(int rays);  // rays 0: one line; 1: a ray at every position
KeyCode k_line_tool();
KeyCode rect_tool();
KeyCode round_rect_tool();
KeyCode oval_tool();
KeyCode polygon_tool();

KeyCode seed_fill_tool();
KeyCode spray_tool(int pattern);
KeyCode eraser_tool();

}  // namespace vellomatic
