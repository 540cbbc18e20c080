// SPDX-License-Identifier: MIT
#pragma once
// One pass of input for every drawing tool: the status line shows the
// point, then the mouse is read, then a key is taken if one waits. Keys are
// turned into mouse values by one key table, so every tool works from the
// keyboard alone: plain cursor keys move (255), shifted cursor keys move and
// draw (4), Ins draws (4), Del erases or finishes (1); any other key ends
// the tool.

#include <cstdint>

#include "programs/core/keys.h"
#include "programs/draw/status_line.h"
#include "programs/kernel/gk.h"

namespace vellomatic {

// A key that moved the point without a button: not negative, not 4.
inline constexpr MouseButtons KEY_MOVED = 255;

struct ToolInput {
  MouseButtons buttons = -1;  // after the key table; negative: nothing new
  int16_t mouse_x = 0;        // the point as the mouse read left it, before
  int16_t mouse_y = 0;        // a key's movement (a drag's anchor)
  KeyCode key = 0;            // the key taken, 0 when none
  bool ends = false;          // the key is not in the table
};

ToolInput poll_tool_input(int16_t& x, int16_t& y);

// True for the plain cursor keys of the table.
bool plain_cursor_key(KeyCode key);

}  // namespace vellomatic

namespace vellomatic {

// One input event of a tool, on the shared cursor (cursor_x, cursor_y):
// the pass of input, then the cursor follows the point, the status line
// follows the cursor (from `status_row` down), and the point is kept on the
// screen. `ending` is the key that ends the tool: one outside the key table
// or the F key of a status-field click.
struct ToolEvent {
  ToolInput in;
  KeyCode ending = 0;
};

// Polls until something new comes.
ToolEvent next_tool_event(StatusButton& lit, int16_t status_row);
// Ends a tool of the tracking kind: the cursor becomes (last_x, last_y).
KeyCode leave_tool_at_cursor(KeyCode ending);

}  // namespace vellomatic
