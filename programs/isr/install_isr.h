// SPDX-License-Identifier: MIT
#pragma once
// Makes a C++ function the handler of an interrupt vector through an
// IsrBlock in the program's memory.

#include <cstdint>
#include <string_view>

#include "programs/isr/isr_runtime.h"

namespace isr {

// Fills the block at `block` (68 bytes), registers `handler` as a native
// far routine of the program, records the vector's previous content in the
// block and points the vector at the block's byte 0, with interrupts off
// meanwhile. The stack area holds max_level x bytes_per_level bytes.
// Returns 0, or 1 for a vector number outside 0..255 (nothing changed).
// The identifier has at most 15 characters (std::invalid_argument).
int install_isr(IsrRuntime& runtime, int vector, IsrHandler handler,
                std::string_view identifier, pc::FarPtr block, pc::FarPtr stack_area,
                uint16_t bytes_per_level, uint16_t max_level);

// The identifier as it lies in a block: the text, a NUL, zero padding.
void pad_identifier(std::string_view identifier, char (&out)[ISR_ID_BYTES]);

}  // namespace isr
