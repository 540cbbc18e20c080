// SPDX-License-Identifier: MIT
#include "programs/print/selection_rect.h"

namespace vellomatic {

// Holds the one shared set of rectangles and converts a rectangle to and from sixteen bytes. Both
// directions depend on the word order in words(), which is also the field order, so they must
// change together.
SelectionRects selection_rects;

namespace {

std::array<int16_t, 8> words(const SelectionRect& r) {
  return {r.left, r.right, r.left_shadow, r.right_shadow,
          r.top,  r.top_shadow, r.bottom, r.bottom_shadow};
}

}  // namespace

std::array<uint8_t, SELECTION_RECT_BYTES> selection_rect_bytes(const SelectionRect& rect) {
  std::array<uint8_t, SELECTION_RECT_BYTES> bytes{};
  const auto w = words(rect);
  for (std::size_t i = 0; i < w.size(); ++i) {
    // The unsigned cast keeps the bit pattern: -8 is FFF8h and is stored as F8h, FFh.
    bytes[2 * i] = uint8_t(uint16_t(w[i]) & 0xFF);
    bytes[2 * i + 1] = uint8_t(uint16_t(w[i]) >> 8);
  }
  return bytes;
}

SelectionRect selection_rect_from_bytes(std::span<const uint8_t, SELECTION_RECT_BYTES> bytes) {
  std::array<int16_t, 8> w{};
  for (std::size_t i = 0; i < w.size(); ++i)
    w[i] = int16_t(uint16_t(bytes[2 * i] | (bytes[2 * i + 1] << 8)));
  return SelectionRect{w[0], w[1], w[2], w[3], w[4], w[5], w[6], w[7]};
}

void reset_selection_rects() { selection_rects = SelectionRects{}; }

}  // namespace vellomatic
