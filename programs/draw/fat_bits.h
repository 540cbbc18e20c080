// SPDX-License-Identifier: MIT
#pragma once
// The fat-bit zoom ("F", or Fat Bits in the F2 menus): the user moves the
// outline of a 50 x 25-dot piece over the screen and chooses it with Ins or
// a left click; the fat-bit editor then edits it. The choice cannot be
// cancelled. A command, not a tool: the previous tool resumes afterwards.

namespace vellomatic {

void fat_bits();

}  // namespace vellomatic
