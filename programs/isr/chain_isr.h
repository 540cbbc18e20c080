// SPDX-License-Identifier: MIT
#pragma once
// Passes an interrupt on to the handler that was there before.

#include "pc/memory.h"
#include "programs/isr/isr_block.h"

namespace pc {
class Cpu;
}

namespace isr {

// Calls the routine at `previous` as an INT would, with AX, BX, CX, DX, SI,
// DI, DS, ES, BP and FLAGS from the record, and stores what it returns in
// them (FLAGS as it returned them, by IRET or by a RETF). The caller's own
// registers are kept. 1 without calling for a null vector, else 0.
int chain_isr(pc::Cpu& cpu, pc::FarPtr previous, IsrRegisters& registers);

}  // namespace isr
