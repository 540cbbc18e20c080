// SPDX-License-Identifier: MIT
#pragma once
// What one program needs to run interrupt routines: where its dispatcher
// lives, its run-time's stack-limit word, its PSP, and how it registers
// native routines inside its own memory block.
//
// Each program has its own record (both programs can be in memory at once,
// one of them resident). The natives that the mechanism registers capture
// only values, never the record, so a resident program's handlers keep
// working after the record that installed them is gone.

#include <cstdint>
#include <functional>
#include <string>

#include "pc/cpu.h"
#include "programs/isr/isr_block.h"

namespace isr {

// A handler: the interrupted registers and the return choice may be
// changed; the block is a copy for reading (the dispatcher owns its level
// and stack fields while handlers nest).
using IsrHandler = std::function<void(IsrRegisters&, const IsrBlock&, IsrExit&)>;

// Registers a native routine inside the program's block and returns its
// far address (pc::dos::Process::add_native).
using NativeRegistrar = std::function<pc::FarPtr(std::string name, pc::NativeRoutine)>;

struct IsrRuntime {
  pc::Cpu* cpu = nullptr;
  NativeRegistrar add_native;
  pc::FarPtr dispatcher;   // far address of dispatch_isr
  pc::FarPtr stack_limit;  // the run-time's stack-overflow limit word
  uint16_t psp = 0;        // owner of the blocks installed
};

// Registers dispatch_isr through `add_native`. `stack_limit` is a word in
// the program's data that the dispatcher points at each level's slice.
IsrRuntime make_isr_runtime(pc::Cpu& cpu, NativeRegistrar add_native, pc::FarPtr stack_limit,
                            uint16_t psp);

}  // namespace isr
