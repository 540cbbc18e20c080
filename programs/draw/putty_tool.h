// SPDX-License-Identifier: MIT
#pragma once
// The putty: a rectangle of the screen copied into the off-screen
// work_bitmap ("D" Drag Putty cuts it, "C" Copy Putty copies it), at the
// same coordinates it had on the screen, and put back stretched or squeezed
// into any rectangle the user drags ("P").
//
// The fat-bit zoom uses the top-left 50 x 25 dots of work_bitmap as scratch
// and overwrites any putty there.

#include "programs/core/keys.h"
#include "programs/kernel/gk.h"

namespace vellomatic {

// The corners of the putty as the user dragged them, anchor first.
extern KernelRect putty_rect;

// The tool of "D" and "C"; answers the key that ended it.
KeyCode putty_tool();
// Drags a rectangle from `anchor` and copies it into the putty.
void select_putty(KernelPoint anchor);
// The one-shot tool of "P": one rectangle dragged, the putty stretched into
// it; answers the key that ended it without a put, 0 after one.
KeyCode put_putty_tool();
// Drags the target rectangle from `anchor` and stretches the putty into it.
void put_putty(KernelPoint anchor);

// Copies the rectangle (anchor, end) into the putty and cuts it from the
// screen when putty_cut is set.
void copy_putty(KernelPoint anchor, KernelPoint end);
// Stretches the putty into the rectangle (anchor, end) of the screen in the
// user's write mode.
void stretch_putty(KernelPoint anchor, KernelPoint end);

void reset_putty();

}  // namespace vellomatic
