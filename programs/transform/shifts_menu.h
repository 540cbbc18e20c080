// SPDX-License-Identifier: MIT
#pragma once
// The "Page - Screen - Icon Shifts" menu of the text mode (F5): ten
// transforms of the page, the screen window or an icon, and the Shifter.

#include "programs/transform/byte_block.h"

namespace vellomatic {

void run_shifts_menu();

// An icon command: the user places the icon rectangle with the full editor
// and, when it is accepted, `transform` runs on its block.
void transform_icon(void (*transform)(const ByteBlock&));

}  // namespace vellomatic
