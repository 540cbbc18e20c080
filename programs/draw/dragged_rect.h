// SPDX-License-Identifier: MIT
#pragma once
// The selections of the buffer tools: a rubber-band rectangle dragged from
// an anchor, then one step done on it.

#include "programs/kernel/gk.h"

namespace vellomatic {

using RectStep = void (*)(KernelPoint anchor, KernelPoint end);

// Drags a rectangle's band from `anchor` while MOUSE_LEFT holds, its end kept
// at row `bottom` or above; takes the band away and runs `step`(anchor,
// end) with the cursor hidden and the pen in N Invert. The cursor is left
// at the end, the pen normal in N Invert.
void on_dragged_rect(KernelPoint anchor, int16_t bottom, RectStep step);

}  // namespace vellomatic
