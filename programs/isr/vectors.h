// SPDX-License-Identifier: MIT
#pragma once
// Interrupt vectors through DOS (int 21h functions 35h and 25h) and the
// processor's interrupt flag.

#include "pc/memory.h"

namespace pc {
class Cpu;
}

namespace isr {

// Both answer 1 for a vector number outside 0..255 (nothing is read or
// changed), else 0.
int get_vector(pc::Cpu& cpu, int vector, pc::FarPtr& out);
int set_vector(pc::Cpu& cpu, int vector, pc::FarPtr target);

// CLI; 1 when the interrupt flag had been set, else 0.
int interrupts_off(pc::Cpu& cpu);
// STI; 1 when the interrupt flag had already been set, else 0.
int interrupts_on(pc::Cpu& cpu);
// The two as one operation: nonzero enables, zero disables.
int set_interrupts(pc::Cpu& cpu, int enable);

}  // namespace isr
