// SPDX-License-Identifier: MIT
#pragma once
// The common entry of every interrupt-routine block.
//
// Entered by the block's CALL FAR, with the return address (block + 6) on
// the interrupted stack above the interrupt's IP, CS and FLAGS. Saves the
// interrupted state, moves to the block's private stack slice for the next
// nesting level, builds IsrRegisters and IsrExit there, points the stack-
// limit word at the slice, far-calls the handler at block offset 20 with
// the three far pointers (registers first, lowest), takes the registers
// back and returns through the block's IRET (mode 0) or RETF (mode 1).
// An entry while the maximum level is active returns at once.

#include "pc/cpu.h"

namespace isr {

pc::NativeReturn dispatch_isr(pc::Cpu& cpu, pc::FarPtr stack_limit);

}  // namespace isr
