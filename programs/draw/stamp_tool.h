// SPDX-License-Identifier: MIT
#pragma once
// The stamp: a rectangle of the screen saved as an image into WorkBuffer
// ("8" Fast Drag cuts it, "9" Fast Copy copies it) and put back at its own
// size wherever the user clicks (the fast insert).
//
// The image in WorkBuffer is the kernel's saved-image layout. Starting the
// stamp tool, the fast drag or copy, the putty tool or the put putty clears
// the buffer, so starting one of them empties the stamp: a later put then
// draws nothing.

#include "programs/core/keys.h"
#include "programs/kernel/gk.h"

namespace vellomatic {

// The corners of the stamp as the user dragged them, anchor first.
extern KernelRect stamp_rect;

// The tool of "8" and "9"; answers the key that ended it.
KeyCode stamp_tool();
// Drags a rectangle from `anchor` and saves it as the stamp.
void select_stamp(KernelPoint anchor);
// Moves the stamp's outline with the cursor and puts the stamp on a left
// click; also the Fast Insert of the copy/drag menu.
void insert_stamp();
// Puts the stamp with its top-left corner at (x, y) in the user's write
// mode. The fill mode is left at that write mode.
void put_stamp(int16_t x, int16_t y);

// Empties WorkBuffer's stamp.
void clear_stamp();
// Saves the rectangle (anchor, end) as the stamp and cuts it from the
// screen when stamp_cut is set.
void save_stamp(KernelPoint anchor, KernelPoint end);

void reset_stamp();

}  // namespace vellomatic
