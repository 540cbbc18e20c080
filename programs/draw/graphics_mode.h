// SPDX-License-Identifier: MIT
#pragma once
// The graphics mode: its entry, the command loop that runs one tool at a
// time, the keys that are not tools, and F1 back to the text mode. Called by
// the program loop with the cursor hidden and the screen already saved as
// the UNDO copy.

#include <cstdint>

#include "programs/core/keys.h"
#include "programs/draw/commands.h"
#include "programs/draw/status_line.h"

namespace vellomatic {

// Cursor styles of the mode: the arrow in menus and boxes, the cross while
// drawing, the square of the spray can, the eraser and the fat bits.
inline constexpr int16_t CURSOR_ARROW = 0;
inline constexpr int16_t CURSOR_DRAWING = 2;
inline constexpr int16_t CURSOR_SQUARE = 3;

void graphics_mode();
// The keys of the mode that are not tools.
void dispatch_graphics_key(KeyCode key);
// F2: the category menu and the menus behind it; answers the next command.
KeyCode run_graphics_menus(KeyCode resume);

// The user's pen: size, write mode, line end and dash.
void apply_pen_attributes();
// The default bit-mapped font with plain attributes.
void set_system_text();
void clip_to_drawing_area();  // (0,0)-(639,187)
int16_t clamp_screen_x(int x);
int16_t clamp_screen_y(int y);

// F10: the "HELP - Graphics Driver" box.
void show_graphics_help();

void reset_graphics_mode();

}  // namespace vellomatic
