// SPDX-License-Identifier: MIT
#pragma once
// Calling the kernel from native host code the way the program's bindings
// do: the argument words pushed (first argument lowest), BX = the
// operation, AX = 0, DS = 0, a far call through vector 7Ch, the words
// dropped again. Every register comes back as it was; the result is DX:AX.
// Tools, tests and benchmarks use it.

#include <cstdint>
#include <initializer_list>

#include "gk/ops.h"
#include "pc/cpu.h"

namespace gk {

uint32_t call_kernel(pc::Cpu& cpu, Op op, std::initializer_list<uint16_t> words = {});

}  // namespace gk
