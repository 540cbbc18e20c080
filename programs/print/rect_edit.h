// SPDX-License-Identifier: MIT
#pragma once
// The two keyboard editors of the working SelectionRect. Both draw it as a
// frame in Invert mode over the screen, move it in 8-dot steps with the
// arrows, end on Enter (RECT_ACCEPTED) or Esc (RECT_CANCELLED) with every
// step made so far kept, and redraw the screen from the page when they end,
// which removes the frame: the caller has taken the screen into the page
// before. The full editor also sizes the rectangle with F1..F8 and shows the
// "Free Form Setup" help on F10.

#include <cstdint>

#include "programs/kernel/gk.h"

namespace vellomatic {

// Draws the frame in Invert mode: drawing it twice leaves the screen as it
// was.
void toggle_frame(int16_t left, int16_t top, int16_t right, int16_t bottom);

// Moves and sizes the working rectangle; afterwards it is also stored as the
// free-form printout's rectangle. True when the editor ended with Enter.
bool edit_rect_full();
// Moves the working rectangle; true when the editor ended with Enter.
bool edit_rect_move();
// The "Free Form Setup" box; true when it ended with Esc.
bool show_rect_help();

}  // namespace vellomatic
