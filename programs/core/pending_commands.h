#pragma once
// Commands that the text mode and the boxes reach but whose boxes are not
// built yet: each exists under its own name and does nothing, so the keys
// that call them are already dispatched the way they will be. A command
// moves to its own folder (print/, files/, transform/, text/) when its box
// is built, and its line here goes.

#include <cstdint>

#include "programs/core/keys.h"

namespace vellomatic {

// The graphics mode's commands of the buffer tools, the splines and the fat
// bits.
KeyCode stamp_tool();     // "8" and "9": the rectangle to the stamp buffer
KeyCode putty_tool();     // "D" and "C": the rectangle to the putty buffer
void insert_stamp();      // Fast Insert of the copy/drag menu
KeyCode put_putty_tool();  // "P": the putty stretched into a rectangle
KeyCode spline_tool();    // Alt/3, with F9 repeating the last spline
void fat_bits();          // "F" and the Fat Bits category

void reset_pending_commands();

}  // namespace vellomatic
