// SPDX-License-Identifier: MIT
#pragma once
// The tracking loop that the line and box tools share, and the rubber
// band: the shape being dragged is drawn in N Invert with the normal pen,
// drawn again to take it away, and the final shape is drawn once, with the
// user's attributes, when the drag ends.

#include "programs/core/keys.h"
#include "programs/kernel/gk.h"

namespace vellomatic {

// A band routine: runs one drag from `anchor` while MOUSE_LEFT holds and
// leaves the cursor (cursor_x, cursor_y) at the drag's end.
using BandRoutine = void (*)(KernelPoint anchor);

// What a tool does on MOUSE_RIGHT (the right button, Del).
using FinishRoutine = void (*)();

// Follows the cursor from (last_x, last_y); a left press (or a shifted
// cursor key, or Ins) starts a drag with `band`; MOUSE_RIGHT runs `finish`
// when there is one.
KeyCode tracking_loop(BandRoutine band, FinishRoutine finish = nullptr);
// The start of a tracking loop: the cursor shown at (last_x, last_y), the
// pen in N Invert.
void begin_tracking();

// A rectangle's band dragged from `anchor` while MOUSE_LEFT holds, its end
// kept at row `bottom` or above, then taken away again: answers the end.
KernelPoint drag_rect_band(KernelPoint anchor, int16_t bottom);

}  // namespace vellomatic
