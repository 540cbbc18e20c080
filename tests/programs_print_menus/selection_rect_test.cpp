// SPDX-License-Identifier: MIT
#include "programs/print/selection_rect.h"

#include <gtest/gtest.h>

namespace vellomatic {
namespace {

// Icon files hold the record as its eight words in field order, so a
// rectangle with every word different shows any swapped or shifted field.
TEST(SelectionRect, StoresItsEightWordsInFieldOrderLittleEndian) {
  const SelectionRect rect{0x0102, 0x0304, 0x0506, 0x0708, 0x090A, 0x0B0C, 0x0D0E, -2};
  const std::array<uint8_t, SELECTION_RECT_BYTES> expected{
      0x02, 0x01, 0x04, 0x03, 0x06, 0x05, 0x08, 0x07,
      0x0A, 0x09, 0x0C, 0x0B, 0x0E, 0x0D, 0xFE, 0xFF};
  EXPECT_EQ(selection_rect_bytes(rect), expected);
  EXPECT_EQ(selection_rect_from_bytes(expected), rect);
}

TEST(SelectionRect, StoredRectanglesStartWithShadowsOnTheirEdges) {
  reset_selection_rects();
  const SelectionRects& rects = selection_rects;
  const struct {
    const SelectionRect& rect;
    int16_t left, top, right, bottom;
  } cases[] = {
      {rects.free_form_rect, 160, 24, 480, 180},      {rects.label_large_rect, 8, 48, 472, 152},
      {rects.label_small_rect, 8, 48, 424, 120},      {rects.icon_rect, 160, 24, 480, 180},
      {rects.rotation_source_rect, 240, 34, 400, 92}, {rects.icon_file_rect, 8, 8, 328, 108},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.rect, (SelectionRect{c.left, c.right, c.left, c.right, c.top, c.top, c.bottom,
                                     c.bottom}));
  }
  EXPECT_EQ(selection_rects.rect_outcome, RECT_PENDING);
}

}  // namespace
}  // namespace vellomatic
