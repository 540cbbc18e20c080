// SPDX-License-Identifier: MIT
#include "programs/transform/page_transforms.h"

#include <algorithm>
#include <array>
#include <span>

#include "programs/core/buffers.h"
#include "programs/core/menu.h"
#include "programs/core/page.h"

namespace vellomatic {

namespace {

// Inverts or mirrors the whole page in memory. Each transform first copies the screen into the
// page, so the latest drawing is included, then changes the bytes in place and redraws the window.
// The horizontal flip looks bytes up in a bit-reversal table built at compile time, where 0x01
// becomes 0x80; reverse_bits offers the same table to other transforms.
constexpr std::array<uint8_t, 256> make_reversed() {
  std::array<uint8_t, 256> table{};
  for (int b = 0; b < 256; ++b) {
    int r = 0;
    for (int i = 0; i < 8; ++i)
      if (b & (1 << i)) r |= 0x80 >> i;
    table[size_t(b)] = uint8_t(r);
  }
  return table;
}

constexpr std::array<uint8_t, 256> REVERSED = make_reversed();

// The span looks directly into the PC memory, so writes through it change the page without a copy
// back.
std::span<uint8_t> page_bytes() {
  return pc_memory().span(buffers.page_bitmap.linear(), PAGE_BYTES);
}

std::span<uint8_t> page_row(std::span<uint8_t> page, int r) {
  return page.subspan(size_t(r) * PAGE_ROW_BYTES, PAGE_ROW_BYTES);
}

}  // namespace

unsigned char reverse_bits(unsigned char byte) { return REVERSED[byte]; }

void invert_page() {
  screen_to_page();
  for (uint8_t& b : page_bytes()) b = uint8_t(~b);
  page_to_screen();
}

void flip_page_vertical() {
  screen_to_page();
  const auto page = page_bytes();
  // Stops at the middle, because going on would exchange each pair of rows a second time and undo
  // the flip.
  for (int r = 0; r < PAGE_ROWS / 2; ++r)
    std::swap_ranges(page_row(page, r).begin(), page_row(page, r).end(),
                     page_row(page, PAGE_ROWS - 1 - r).begin());
  page_to_screen();
}

// Blank and solid bytes read the same both ways and are taken over whole,
// which skips the bit reversal over empty and filled areas.
void flip_page_horizontal() {
  screen_to_page();
  hide_text_cursor();
  const auto page = page_bytes();
  // A row is mirrored into this buffer first; writing in place would overwrite bytes that have not
  // been read yet.
  std::array<uint8_t, PAGE_ROW_BYTES> row_buffer{};
  for (int r = 0; r < PAGE_ROWS; ++r) {
    const auto row = page_row(page, r);
    for (int j = 0; j < PAGE_ROW_BYTES; ++j) {
      const uint8_t b = row[size_t(j)];
      row_buffer[size_t(PAGE_ROW_BYTES - 1 - j)] = (b == 0x00 || b == 0xFF) ? b : REVERSED[b];
    }
    std::copy(row_buffer.begin(), row_buffer.end(), row.begin());
  }
  show_text_cursor();
  page_to_screen();
}

}  // namespace vellomatic
