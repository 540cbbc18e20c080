// SPDX-License-Identifier: MIT
#pragma once
// One pass of input for every drawing tool: the status line shows the
// point, then the mouse is read, then a key is taken if one waits. Keys are
// turned into the mouse's button values by one key table, so every tool
// works from the keyboard alone: plain cursor keys move (KEY_MOVED),
// shifted cursor keys move and draw and Ins draws (MOUSE_LEFT), Del erases
// or finishes (MOUSE_RIGHT); any other key ends the tool.

#include <cstdint>

#include "programs/core/keys.h"
#include "programs/draw/status_line.h"
#include "programs/kernel/gk.h"

namespace vellomatic {

// The values of ToolInput::buttons besides the mouse's own MOUSE_LEFT
// (draw) and MOUSE_RIGHT (erase or finish): nothing new since the last
// pass, and a key that moved the point without a button.
inline constexpr MouseButtons NOTHING_NEW = -1;
inline constexpr MouseButtons KEY_MOVED = 255;

struct ToolInput {
  MouseButtons buttons = NOTHING_NEW;  // after the key table
  int16_t mouse_x = 0;        // the point as the mouse read left it, before
  int16_t mouse_y = 0;        // a key's movement (a drag's anchor)
  KeyCode key = 0;            // the key taken, 0 when none
  bool ends = false;          // the key is not in the table
  // The mouse reports no new reading with any negative button word.
  bool nothing_new() const { return buttons < 0; }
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
