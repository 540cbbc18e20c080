#pragma once
// The graphics mode: its entry, its status line, and F1 back to the text
// mode. Called by the program loop with the cursor hidden and the screen
// already saved as the UNDO copy.

#include "programs/core/keys.h"

namespace vellomatic {

void graphics_mode();
// The keys of the mode that are not tools.
void dispatch_graphics_key(KeyCode key);

void draw_status_line();
void clear_status_line();
void set_system_text();
void clip_to_drawing_area();

void reset_graphics_mode();

}  // namespace vellomatic
