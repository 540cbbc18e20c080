// SPDX-License-Identifier: MIT
#include <algorithm>
#include <array>
#include <cstdint>
#include <span>

#include "gk/kernel/kernel_core.h"

namespace gk {

namespace {

// A cursor image: up to 16 rows of 16 dots, most significant bit leftmost,
// and the hot spot that the cursor position names.
struct CursorImage {
  int hot_x, hot_y;
  int rows;
  std::array<uint16_t, 16> bits;
};

constexpr CursorImage ARROW{0, 0, 12, {
    0x8000, 0xC000, 0xE000, 0xF000, 0xF800, 0xFC00, 0xFE00, 0xF800,
    0xD800, 0x8C00, 0x0C00, 0x0600}};

// A cross with its middle left open, so the dot being typed at stays visible.
constexpr CursorImage CROSS{7, 7, 15, {
    0x0100, 0x0100, 0x0100, 0x0100, 0x0100, 0x0000, 0x0000, 0xF83E,
    0x0000, 0x0000, 0x0100, 0x0100, 0x0100, 0x0100, 0x0100}};

// The outline of the 10 x 7 cell (x - 4, y - 3)-(x + 5, y + 3).
constexpr CursorImage SQUARE{4, 3, 7, {
    0xFFC0, 0x8040, 0x8040, 0x8040, 0x8040, 0x8040, 0xFFC0}};

const CursorImage& image_of(int style) {
  switch (style) {
    case CURSOR_CROSS: return CROSS;
    case CURSOR_SQUARE: return SQUARE;
    default: return ARROW;
  }
}

// Inverts the cursor's dots on the screen; doing it twice restores the dots.
// A row of the image, shifted to the dot where it starts, covers three
// bytes of its screen row, each changed by one exclusive-or; rows and bytes
// off the screen are left out, and dots past its width are masked.
void invert_cursor(Surface& screen, int style, Point at) {
  const CursorImage& img = image_of(style);
  const int left = at.x - img.hot_x;
  const int base = left >> 3;  // the byte of the first column, maybe negative
  const int shift = left & 7;
  std::array<uint8_t, 3> mask{};
  for (int b = 0; b < 3; ++b) {
    const int first_dot = (base + b) * 8;
    if (first_dot < 0 || first_dot >= screen.width()) continue;
    const int past = first_dot + 8 - screen.width();
    mask[size_t(b)] = past > 0 ? uint8_t(0xFF << past) : uint8_t(0xFF);
  }
  const int top = at.y - img.hot_y;
  const int first_row = std::max(0, -top);
  const int last_row = std::min(img.rows, screen.height() - top);
  const std::span<const uint32_t> rows = screen.row_table();
  uint8_t* const memory = screen.memory().span(0, pc::MEMORY_SIZE).data();
  // Every row of the surface lies wholly in memory; byte `base + b` is
  // touched only when its mask says it lies in the row.
  const bool whole = mask[0] == 0xFF && mask[1] == 0xFF && mask[2] == 0xFF;
  for (int row = first_row; row < last_row; ++row) {
    uint8_t* const bytes = memory + rows[size_t(top + row)];
    const uint32_t dots = (uint32_t(img.bits[size_t(row)]) << 8) >> shift;
    if (whole) {
      bytes[base] ^= uint8_t(dots >> 16);
      bytes[base + 1] ^= uint8_t(dots >> 8);
      bytes[base + 2] ^= uint8_t(dots);
      continue;
    }
    for (int b = 0; b < 3; ++b)
      if (mask[size_t(b)]) bytes[base + b] ^= uint8_t(dots >> (16 - 8 * b)) & mask[size_t(b)];
  }
}

}  // namespace

bool Kernel::cursor_clear_of(const std::optional<ClipRect>& reach) const {
  const CursorState& c = state_.cursor;
  if (!c.drawn) return true;
  if (!reach) return false;
  const CursorImage& img = image_of(c.drawn_style);
  const int left = c.drawn_at.x - img.hot_x, top = c.drawn_at.y - img.hot_y;
  return reach->intersect(ClipRect{left, top, left + 15, top + img.rows - 1}).empty();
}

void Kernel::cursor_take_down() {
  CursorState& c = state_.cursor;
  if (!c.drawn) return;
  invert_cursor(screen_, c.drawn_style, c.drawn_at);
  c.drawn = false;
}

void Kernel::draw_cursor() {
  CursorState& c = state_.cursor;
  invert_cursor(screen_, c.style, c.at);
  c.drawn = true;
  c.drawn_at = c.at;
  c.drawn_style = c.style;
}

}  // namespace gk
