// SPDX-License-Identifier: MIT
#pragma once
// The BIOS of the simulated PC: the BIOS data area at 0040:0000 and native
// handlers for the ROM interrupts (timer 08h, keyboard 09h, video 10h,
// equipment 11h, memory size 12h, keyboard services 16h, printer 17h, and
// ROM IRETs on 05h, 1Bh and 1Ch). Install it once on a fresh Machine,
// before DOS.

namespace pc {

class Machine;

// Fills the BIOS data area, sets text mode 3 and points the BIOS vectors
// at their native handlers.
void install_bios(Machine& machine);

}  // namespace pc
