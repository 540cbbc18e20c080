// SPDX-License-Identifier: MIT
#include "programs/print/page_image.h"

#include "programs/core/buffers.h"
#include "programs/print/print_job.h"

namespace vellomatic {

// Hands out the page and two scratch buffers as spans of PC memory, so a write through a span
// changes the buffer itself, and ORs image bytes into the pass buffer one pin row at a time.
std::span<uint8_t> page_bytes() { return pc_memory().span(buffers.page_bitmap, PAGE_BYTES); }
std::span<uint8_t> screen_save_bytes() {
  return pc_memory().span(buffers.screen_save, SCREEN_SAVE_SIZE);
}
std::span<uint8_t> work_buffer_bytes() {
  return pc_memory().span(buffers.work_buffer, WORK_BUFFER_SIZE);
}

void add_byte_to_pass(uint8_t byte, int row, int first) {
  if (byte == 0) return;
  const uint8_t pin = MASK_MSB_FIRST[row];
  auto& columns = print_job.pass_buffer;
  for (int k = 0; k < 8; ++k) {
    // A negative first + k wraps to a huge size_t, so the one bound test below drops pixels off
    // either end.
    const size_t column = size_t(first + k);
    if ((byte & MASK_MSB_FIRST[k]) && column < columns.size()) columns[column] |= pin;
  }
}

}  // namespace vellomatic
