// SPDX-License-Identifier: MIT
#pragma once
// DOS calls through a register record, copies between far addresses and
// the address of the DOS busy flag: what the capture program needs to talk
// to DOS and to memory outside its own data segment.
//
// DosRegisters: eight words in this order, AX, BX, CX, DX, SI, DI, DS, ES.

#include <cstdint>

#include "pc/memory.h"

namespace pc {
class Cpu;
}

namespace capture {

#pragma pack(push, 1)
struct DosRegisters {
  uint16_t ax = 0, bx = 0, cx = 0, dx = 0, si = 0, di = 0, ds = 0, es = 0;
};
#pragma pack(pop)
static_assert(sizeof(DosRegisters) == 16);

// Loads the processor's registers from the record, issues int 21h and
// stores AX, BX, CX, DX, SI, DI and ES back (DS is not written back).
// 0 when DOS returned with the carry clear, else the error code in AX.
uint16_t dos_call(pc::Cpu& cpu, DosRegisters& registers);

// Copies `count` bytes from `source` to `destination`.
void far_copy(pc::Cpu& cpu, pc::FarPtr destination, pc::FarPtr source, uint16_t count);

// Far address of the DOS busy flag (InDOS), from function 34h (ES:BX).
pc::FarPtr get_indos_address(pc::Cpu& cpu);

}  // namespace capture
