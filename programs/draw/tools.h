// SPDX-License-Identifier: MIT
#pragma once
// The drawing tools of the graphics mode. Each starts with the cursor at
// (last_x, last_y), runs until a key that is not one of its own ends it,
// keeps the cursor in last_x/last_y and returns that key; a left click on a
// status-line field ends it with F1, F2 or F3. The seed fill, the spray can
// and the eraser start at (100,100) instead and leave last_x/last_y alone.

#include "programs/core/keys.h"

namespace vellomatic {

// The lines dragged from an anchor: one line, a ray left at every position
// of the drag, or a line snapped to the horizontal or the vertical.
enum class LineKind { LINE, RAYS, K_LINE };

KeyCode pencil_tool();
KeyCode line_tool(LineKind kind);  // LINE or RAYS
KeyCode k_line_tool();
KeyCode rect_tool();
KeyCode round_rect_tool();
KeyCode oval_tool();
KeyCode polygon_tool();

KeyCode seed_fill_tool();
KeyCode spray_tool(int pattern);
KeyCode eraser_tool();

}  // namespace vellomatic
