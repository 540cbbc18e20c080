// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "tests/gk/kernel_fixture.h"

namespace gk::testing {
namespace {

// Runs the kernel's copy, stretch and image operations and compares screen dots before and after.
// Each test scribbles the video memory, takes a snapshot with piece, performs the operation and
// reads the dots back. Copy and stretch rectangles leave out their right and bottom edges, while
// image and erase rectangles include both corners, so a size is right - left in the first group
// and right - left + 1 in the second.
struct BitmapTest : KernelFixture {
  BitmapTest() {
    open_screen();
    screen = screen_bitmap();
  }
  pc::FarPtr screen;

  void blit(Op op, pc::FarPtr src, pc::FarPtr dst, pc::FarPtr from, pc::FarPtr to, pc::FarPtr clip,
            int mode = 0) {
    call(op, {lo(src), hi(src), lo(dst), hi(dst), lo(from), hi(from), lo(to), hi(to), lo(clip),
              hi(clip), uint16_t(mode)});
  }
  void clear() {
    const pc::FarPtr all = rect(0, 0, 639, 199);
    call(Op::ERASE_RECT, {lo(all), hi(all)});
  }
  // The dots of a w x h piece at (x, y), row by row.
  std::vector<bool> piece(int x, int y, int w, int h) const {
    std::vector<bool> out;
    for (int j = 0; j < h; ++j)
      for (int i = 0; i < w; ++i) out.push_back(dot(x + i, y + j));
    return out;
  }
};

// Copies out to an off-screen bitmap and back, with the source rectangle
// given in all four corner orders.
TEST_F(BitmapTest, CopyRoundTripThroughAnOffscreenBitmap) {
  const pc::FarPtr work = offscreen_bitmap(640, 200);
  // 213 - 13 by 107 - 7 gives 200 x 100 dots, and neither the left nor the right edge falls on a
  // byte boundary.
  const int l = 13, t = 7, r = 213, b = 107;
  const int orders[4][4] = {{l, t, r, b}, {r, t, l, b}, {l, b, r, t}, {r, b, l, t}};
  for (const auto& o : orders) {
    scribble_video(11);
    const auto original = piece(l, t, r - l, b - t);
    const pc::FarPtr from = rect(o[0], o[1], o[2], o[3]), at_origin = rect(0, 0, r - l, b - t);
    blit(Op::COPY_BITS, screen, work, from, at_origin, at_origin);
    // With the screen blank, the dots that return can only come from the off-screen bitmap.
    clear();
    blit(Op::COPY_BITS, work, screen, at_origin, from, from);
    EXPECT_EQ(piece(l, t, r - l, b - t), original);
    EXPECT_FALSE(dot(r, t) || dot(l, b) || dot(l - 1, t)) << "right - left by bottom - top dots";
  }
}

TEST_F(BitmapTest, OverlappingCopyOnTheScreenReadsOriginalDots) {
  scribble_video(12);
  const auto original = piece(100, 50, 64, 40);
  const pc::FarPtr from = rect(100, 50, 164, 90), to = rect(103, 52, 167, 92);
  // The destination lies 3 dots right of and 2 below the source and shares most of its dots, so a
  // plain forward copy would read dots it had already overwritten.
  blit(Op::COPY_BITS, screen, screen, from, to, to);
  EXPECT_EQ(piece(103, 52, 64, 40), original);
}

TEST_F(BitmapTest, CopyAppliesTheWriteMode) {
  scribble_video(13);
  const auto original = piece(0, 0, 80, 20);
  const pc::FarPtr work = offscreen_bitmap(80, 20), r = rect(0, 0, 80, 20);
  blit(Op::COPY_BITS, screen, work, r, r, r);
  // The copy above used mode 0, which keeps dots as they are, so the inversion checked below comes
  // from this step alone.
  blit(Op::COPY_BITS, work, screen, r, r, r, I_REPLACE);
  auto inverted = piece(0, 0, 80, 20);
  for (size_t i = 0; i < inverted.size(); ++i) ASSERT_NE(inverted[i], original[i]) << i;
}

// The fat-bit zoom: 50 x 25 dots magnified 10 x 7 and reduced again come
// back unchanged, and each magnified cell shows one dot.
TEST_F(BitmapTest, MagnifyTenBySevenAndReduceIsExact) {
  const pc::FarPtr work = offscreen_bitmap(640, 200);
  scribble_video(14);
  const int a = 600, b = 180;  // the piece reaches past the screen's edges
  const auto original = piece(a, b, 50, 25);
  const pc::FarPtr piece_rect = rect(a, b, a + 50, b + 25), small = rect(0, 0, 50, 25);
  // 50 * 10 by 25 * 7 makes the zoom 500 x 175; the preview starts at column 530, clear of the
  // zoom's end at 510.
  const pc::FarPtr zoom = rect(10, 10, 510, 185), preview = rect(530, 10, 580, 35);
  blit(Op::COPY_BITS, screen, work, piece_rect, small, small);
  blit(Op::STRETCH_BITS, work, screen, small, zoom, zoom);
  for (int j = 0; j < 25; ++j)
    for (int i = 0; i < 50; ++i) {
      // The range tests come first, so snapshot entries from beyond the screen never count:
      // columns i >= 40 and rows j >= 20 must be clear.
      const bool want = i + a < 640 && j + b < 200 && original[size_t(j * 50 + i)];
      for (int dy = 0; dy < 7; ++dy)
        for (int dx = 0; dx < 10; ++dx)
          ASSERT_EQ(dot(10 + 10 * i + dx, 10 + 7 * j + dy), want) << i << "," << j;
    }
  blit(Op::STRETCH_BITS, screen, screen, zoom, preview, preview);
  for (int j = 0; j < 25; ++j)
    for (int i = 0; i < 50; ++i)
      ASSERT_EQ(dot(530 + i, 10 + j), i + a < 640 && j + b < 200 && original[size_t(j * 50 + i)]);
}

TEST_F(BitmapTest, StretchIntoTwiceTheWidthDoublesEachDot) {
  scribble_video(15);
  const auto original = piece(0, 0, 40, 10);
  const pc::FarPtr from = rect(0, 0, 40, 10), to = rect(300, 100, 380, 110);
  blit(Op::STRETCH_BITS, screen, screen, from, to, to);
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 80; ++x) ASSERT_EQ(dot(300 + x, 100 + y), original[size_t(y * 40 + x / 2)]);
}

TEST_F(BitmapTest, SavedImagePutsBackAtTheSmallerCorner) {
  scribble_video(16);
  const auto original = piece(37, 21, 91, 40);  // both corners included
  // Columns 37 to 127 make 91 dots, rounded up to 12 bytes a row, and rows 21 to 60 make 40; a
  // header of three words precedes them.
  const pc::FarPtr buffer = alloc(6 + 12 * 40);
  const pc::FarPtr dragged_up_left = rect(127, 60, 37, 21);
  EXPECT_EQ(call(Op::IMAGE_SIZE, {lo(dragged_up_left), hi(dragged_up_left)}), 6u + 12 * 40);
  call(Op::SAVE_IMAGE, {lo(dragged_up_left), hi(dragged_up_left), lo(buffer), hi(buffer)});
  EXPECT_EQ(mem.read16(buffer), 91);
  EXPECT_EQ(mem.read16(buffer.plus(2)), 40);
  EXPECT_EQ(mem.read16(buffer.plus(4)), 12);
  clear();
  const pc::FarPtr there = rect(300, 150, 300 + 90, 150 + 39);
  call(Op::PUT_IMAGE, {lo(there), hi(there), lo(buffer), hi(buffer)});
  EXPECT_EQ(piece(300, 150, 91, 40), original);
  // Column 391 would show the row's padding, since 12 bytes hold 96 dots and the image has 91.
  EXPECT_FALSE(dot(391, 150) || dot(300, 190)) << "nothing beyond the image";
}

}  // namespace
}  // namespace gk::testing
