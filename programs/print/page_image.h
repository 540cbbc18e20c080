// SPDX-License-Identifier: MIT
#pragma once
// The page and the scratch buffers as byte spans of PC memory, for the
// passes that read them column by column.

#include <cstdint>
#include <span>

namespace vellomatic {

std::span<uint8_t> page_bytes();
std::span<uint8_t> screen_save_bytes();
std::span<uint8_t> work_buffer_bytes();

// Sets bit MASK_MSB_FIRST[row] of pass_buffer[first + k] for every pixel k
// of `byte` that is set: one byte of a pass row turned into pin bits.
void add_byte_to_pass(uint8_t byte, int row, int first);

}  // namespace vellomatic
