// SPDX-License-Identifier: MIT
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

// Inverts the cursor's dots on the screen; doing it twice restores the dots.
void invert_cursor(Surface& screen, int style, Point at) {
  const CursorImage& img = image_of(style);
  for (int row = 0; row < img.rows; ++row) {
    const int y = at.y - img.hot_y + row;
    for (int col = 0; col < 16; ++col) {
      if (!((img.bits[size_t(row)] >> (15 - col)) & 1)) continue;
      const int x = at.x - img.hot_x + col;
      if (x < 0 || x >= screen.width() || y < 0 || y >= screen.height()) continue;
      screen.set(x, y, !screen.get(x, y));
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
