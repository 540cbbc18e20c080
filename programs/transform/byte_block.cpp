// SPDX-License-Identifier: MIT
#include "programs/transform/byte_block.h"

#include <algorithm>

#include "programs/core/buffers.h"
#include "programs/core/menu.h"
#include "programs/core/page.h"
#include "programs/transform/page_transforms.h"

namespace vellomatic {

namespace {

// Inverts or mirrors a block of the screen byte by byte. Inverting writes straight to screen
// memory, while the flips build their result in ScreenSave and let restore_screen show it; the
// page is updated last in each case. The address helpers hide the difference between the banked
// screen and the line-ordered ScreenSave.
constexpr uint32_t ODD_BANK = 0x2000;
constexpr int16_t SCREEN_PAIRS = WINDOW_ROWS / 2;

// Screen bytes of pair p at column c: the even line, and the odd line.
uint32_t even_screen(int p, int c) {
  return buffers.screen_memory.linear() + uint32_t(p * SCREEN_LINE_BYTES + c);
}
uint32_t odd_screen(int p, int c) { return even_screen(p, c) + ODD_BANK; }

// ScreenSave keeps the lines in display order.
uint32_t even_save(int p, int c) {
  return buffers.screen_save.linear() + uint32_t(2 * p * SCREEN_LINE_BYTES + c);
}
uint32_t odd_save(int p, int c) { return even_save(p, c) + SCREEN_LINE_BYTES; }

int16_t clamped(int value, int high) { return int16_t(std::clamp(value, 0, high)); }

}  // namespace

// Left 13 and right 30 give columns 1 up to but not including 3, which is dots 8 to 23. A
// rectangle too small to reach a second boundary gives an empty block, and the loops then do
// nothing.
ByteBlock icon_block(const SelectionRect& rect) {
  return ByteBlock{clamped(rect.left / 8, SCREEN_LINE_BYTES), clamped(rect.right / 8, SCREEN_LINE_BYTES),
                   clamped(rect.top / 2, SCREEN_PAIRS), clamped(rect.bottom / 2, SCREEN_PAIRS)};
}

void invert_block(const ByteBlock& block) {
  pc::Memory& memory = pc_memory();
  hide_text_cursor();
  for (int p = block.start_pair; p < block.end_pair; ++p)
    for (int c = block.start_col; c < block.end_col; ++c) {
      memory.write8(even_screen(p, c), uint8_t(~memory.read8(even_screen(p, c))));
      memory.write8(odd_screen(p, c), uint8_t(~memory.read8(odd_screen(p, c))));
    }
  show_text_cursor();
  screen_to_page();
}

// Pair s goes to the mirrored pair with its two lines exchanged, so lines
// 2 start_pair .. 2 end_pair - 1 are mirrored top to bottom.
void flip_block_vertical(const ByteBlock& block) {
  pc::Memory& memory = pc_memory();
  save_screen();
  hide_text_cursor();
  for (int k = 0; k < block.end_pair - block.start_pair; ++k) {
    const int s = block.end_pair - 1 - k;
    const int p = block.start_pair + k;
    for (int c = block.start_col; c < block.end_col; ++c) {
      memory.write8(even_save(p, c), memory.read8(odd_screen(s, c)));
      memory.write8(odd_save(p, c), memory.read8(even_screen(s, c)));
    }
  }
  show_text_cursor();
  restore_screen();
  screen_to_page();
}

void flip_block_horizontal(const ByteBlock& block) {
  pc::Memory& memory = pc_memory();
  hide_text_cursor();
  for (int p = block.start_pair; p < block.end_pair; ++p)
    for (int f = block.start_col; f < block.end_col; ++f) {
      // For columns 10 to 13, f = 10 reads column 13. The bits inside each byte are reversed as
      // well, or the dots would stay unmirrored within their byte.
      const int i = block.end_col - 1 - (f - block.start_col);
      memory.write8(even_save(p, f), reverse_bits(memory.read8(even_screen(p, i))));
      memory.write8(odd_save(p, f), reverse_bits(memory.read8(odd_screen(p, i))));
    }
  show_text_cursor();
  restore_screen();
  screen_to_page();
}

}  // namespace vellomatic
