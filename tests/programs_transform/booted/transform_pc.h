// SPDX-License-Identifier: MIT
#pragma once
// Helpers of the transform tests: patterns written straight into the page
// and the screen, and what the screen lines hold.

#include <cstdint>
#include <vector>

#include "programs/core/buffers.h"
#include "programs/core/page.h"
#include "tests/programs_core/booted/vellomatic_pc.h"

namespace vellomatic::testing {

// A byte that differs from its neighbours and from its mirror images.
inline uint8_t pattern_byte(int row, int col) { return uint8_t((row * 7 + col * 13 + (row >> 3)) ^ 0x5A); }

// Fills the page with the pattern and shows the window of it.
inline void fill_page(VellomaticPc& v) {
  for (int r = 0; r < PAGE_ROWS; ++r)
    for (int c = 0; c < PAGE_ROW_BYTES; ++c)
      v.memory().write8(buffers.page_bitmap.linear() + uint32_t(r * PAGE_ROW_BYTES + c),
                        pattern_byte(r, c));
  page_to_screen();
}

inline std::vector<uint8_t> whole_page(VellomaticPc& v) { return v.page_rows(0, PAGE_ROWS, 0); }

// Sets or clears one screen dot.
inline void set_screen_dot(VellomaticPc& v, int x, int y, bool on = true) {
  const uint32_t at = (uint32_t(pc::CGA_SEGMENT) << 4) + uint32_t((y & 1) * 0x2000) +
                      uint32_t((y >> 1) * SCREEN_LINE_BYTES + x / 8);
  const uint8_t bit = uint8_t(0x80 >> (x % 8));
  const uint8_t old = v.memory().read8(at);
  v.memory().write8(at, on ? uint8_t(old | bit) : uint8_t(old & ~bit));
}

// All 200 screen lines, cursor taken off.
inline std::vector<uint8_t> all_lines(VellomaticPc& v) { return v.window_lines(0, 200); }

}  // namespace vellomatic::testing
