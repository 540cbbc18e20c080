#pragma once
// The tracking loop that the line and box tools share, and the rubber
// band: the shape being dragged is drawn in N Invert with the normal pen,
// drawn again to take it away, and the final shape is drawn once, with the
// user's attributes, when the drag ends.

#include "programs/core/keys.h"
#include "programs/kernel/gk.h"

namespace vellomatic {

// A band routine: runs one drag from `anchor` while the value is 4 and
// leaves the cursor (cursor_x, cursor_y) at the drag's end.
using BandRoutine = void (*)(KernelPoint anchor);

// Follows the cursor from (last_x, last_y); a left press (or a shifted
// cursor key, or Ins) starts a drag with `band`.
KeyCode tracking_loop(BandRoutine band);

}  // namespace vellomatic
