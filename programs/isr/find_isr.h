// SPDX-License-Identifier: MIT
#pragma once
// Finds a program's own block behind an interrupt vector by its signature
// and identifier.

#include <cstdint>
#include <string_view>

#include "pc/memory.h"

namespace pc {
class Cpu;
}

namespace isr {

// 2 for a vector number outside 0..255; 1 when the vector does not lead to
// a block with this identifier; 0 when it does, with that block's previous
// vector and owner PSP copied out.
int find_isr(pc::Cpu& cpu, int vector, std::string_view identifier, pc::FarPtr& previous,
             uint16_t& owner_psp);

}  // namespace isr
