// SPDX-License-Identifier: MIT
#pragma once
// The status line on screen rows 188..199 of the graphics mode: the tool's
// name, the cursor position and three fields that act as buttons.

#include <cstdint>

#include "programs/core/keys.h"
#include "programs/kernel/gk.h"

namespace vellomatic {

enum StatusButton : int16_t { NONE = 0, TEXT = 1, GRAPHICS = 2, SCREEN = 3 };

// Names shown while a fill runs, after a stopped fill and for refused
// spline data.
inline constexpr KeyCode NAME_FILL_RUNNING = KeyCode(-1);
inline constexpr KeyCode NAME_BAD_SPLINE = KeyCode(-2);
inline constexpr KeyCode NAME_FILL_RESTART = KeyCode(-3);

// Rows from which the cursor counts as on the status line.
inline constexpr int16_t STATUS_ROW = 192;
inline constexpr int16_t SEED_STATUS_ROW = 188;

void draw_status_line();
void clear_status_line();
// The 20-character name of a command; a code without a name draws nothing.
void show_tool_name(KeyCode code);
// Both coordinates as three digits; leaves the pen at (x, y).
void show_position(int16_t x, int16_t y);
void highlight_status_button(StatusButton button);
// The field under (x, y): with the left button its F key (F1..F3), else the
// StatusButton value; NONE when the point is on no field.
KeyCode pick_status_button(int16_t x, int16_t y, MouseButtons buttons);

// What the tools do with the status line after each input event: a field
// under the cursor is lit, the light goes when the cursor leaves the line,
// and a left click on a field answers its F key (0 otherwise).
KeyCode follow_status_line(StatusButton& lit, int16_t x, int16_t y, MouseButtons buttons,
                           int16_t top_row = STATUS_ROW);

}  // namespace vellomatic
