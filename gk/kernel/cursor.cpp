// SPDX-License-Identifier: MIT
#include <algorithm>
#include <array>
#include <cstdint>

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

// The 8 dots of a cursor row that fall in the byte whose first dot is
// `shift` dots right of the image's first column (-7..15), most
// significant bit leftmost.
uint8_t row_byte(uint16_t bits, int shift) {
  return uint8_t((uint32_t(bits) << 8) >> (16 - shift));
}

// Inverts the cursor's dots on the screen; doing it twice restores the dots.
// Each row of the image touches at most three bytes of its screen row, each
// changed by one exclusive-or; dots off the screen are left out.
void invert_cursor(Surface& screen, int style, Point at) {
  const CursorImage& img = image_of(style);
  const int left = at.x - img.hot_x;
  const int first_byte = std::max(left, 0) >> 3;
  const int last_byte = std::min(left + 15, screen.width() - 1) >> 3;
  if (left + 15 < 0 || first_byte > last_byte) return;
  // The last byte may reach past the screen's width.
  const int past = (last_byte + 1) * 8 - screen.width();
  const uint8_t last_mask = past > 0 ? uint8_t(0xFF << past) : uint8_t(0xFF);
  for (int row = 0; row < img.rows; ++row) {
    uint8_t* bytes = screen.row_bytes(at.y - img.hot_y + row);
    if (!bytes) continue;
    const uint16_t bits = img.bits[size_t(row)];
    for (int b = first_byte; b <= last_byte; ++b) {
      const uint8_t dots = row_byte(bits, b * 8 - left);
      bytes[b] ^= b == last_byte ? uint8_t(dots & last_mask) : dots;
    }
  }
}

}  // namespace

void Kernel::cursor_take_down() {
  CursorState& c = state_.cursor;
  if (!c.drawn) return;
  invert_cursor(screen_, c.drawn_style, c.drawn_at);
  c.drawn = false;
}

void Kernel::cursor_put_up() {
  CursorState& c = state_.cursor;
  if (c.drawn || !c.shown || !state_.screen_open) return;
  invert_cursor(screen_, c.style, c.at);
  c.drawn = true;
  c.drawn_at = c.at;
  c.drawn_style = c.style;
}

}  // namespace gk
