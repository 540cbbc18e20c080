// SPDX-License-Identifier: MIT
// The window's picture, scaled without a window: every dot a solid block,
// with at most one blended pixel across each edge between two dots.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "host/window/picture/picture_scaler.h"

namespace host {
namespace {

// Scales a fixed pattern of dots to several sizes and checks the resulting pixels one by one
// against the dots they cover. PictureScaler takes a filter, an output size and the colours for
// lit and dark. Its update() converts the rows that need it and returns their span, and pixels()
// then gives the picture. picture_rect is tested separately, as it only decides where the picture
// lies in the window. The two colours must differ, since a blended pixel is recognised by being
// neither.
constexpr uint32_t LIT = 0xFFF0F0F0;
constexpr uint32_t DARK = 0xFF000000;

// Runs of 1, 2, 3 and 5 dots, lit and dark in turn, across and down.
ScreenDots known_screen() {
  // A dot is lit when just one of the two conditions holds: at (0, 0) both do, so it is dark, and
  // at (3, 0) only the row's does, so it is lit.
  ScreenDots s;
  for (int y = 0; y < ScreenDots::HEIGHT; ++y)
    for (int x = 0; x < ScreenDots::WIDTH; ++x) s.set(x, y, ((x % 11) < 3) != ((y % 7) < 2));
  return s;
}

// The dots that output pixel p of `pixels` covers along an axis of `dots`.
struct Covered {
  // Both ends are included, so first equals last when a pixel lies within one dot.
  int first, last;
};
Covered covered(int p, int pixels, int dots) {
  // Subtracting 1 keeps a pixel that ends exactly on an edge from counting the next dot. With 200
  // dots on 480 pixels, pixel 1 covers 200/480 = 0 to 399/480 = 0, while pixel 2 covers 400/480 =
  // 0 to 599/480 = 1 and is blended.
  return {int(int64_t(p) * dots / pixels), int((int64_t(p + 1) * dots - 1) / pixels)};
}

struct Size {
  int width, height;
};

// Runs the test below once for each size in the instantiation.
class SharpPicture : public testing::TestWithParam<Size> {};

TEST_P(SharpPicture, EveryDotIsASolidBlockWithAtMostOneBlendedPixelAtItsEdges) {
  const auto [w, h] = GetParam();
  const ScreenDots dots = known_screen();
  PictureScaler scaler(Filter::Sharp, w, h, LIT, DARK);
  // Nothing has been converted yet, so the first update must return every row.
  const RowSpan span = scaler.update(dots);
  EXPECT_EQ(span.first, 0);
  EXPECT_EQ(span.end, h);
  int blended = 0;
  for (int y = 0; y < h; ++y) {
    const Covered rows = covered(y, h, ScreenDots::HEIGHT);
    // A pixel touches at most two dots because no size has fewer pixels than dots on either axis.
    // A smaller size added to the list would break this.
    ASSERT_LE(rows.last - rows.first, 1) << "row " << y;
    for (int x = 0; x < w; ++x) {
      const Covered cols = covered(x, w, ScreenDots::WIDTH);
      ASSERT_LE(cols.last - cols.first, 1) << "column " << x;
      bool any_lit = false, any_dark = false;
      for (int r = rows.first; r <= rows.last; ++r) {
        // Sets one of the two flags for each covered dot, so that afterwards both are set only if
        // the pixel spans both colours.
        for (int c = cols.first; c <= cols.last; ++c) (dots.at(c, r) ? any_lit : any_dark) = true;
      }
      const uint32_t got = scaler.pixels()[size_t(y) * size_t(w) + size_t(x)];
      // The flags differ when all covered dots have one colour, and the pixel must then be exactly
      // that colour.
      if (any_lit != any_dark) {
        ASSERT_EQ(got, any_lit ? LIT : DARK) << "at " << x << "," << y;
      } else {
        ASSERT_NE(got, LIT) << "at " << x << "," << y;
        ASSERT_NE(got, DARK) << "at " << x << "," << y;
        ++blended;
      }
    }
  }
  // Of the sizes listed only 1280x400 gets here: each dot is then a whole 2 by 2 block, and no
  // pixel straddles an edge.
  if (w % ScreenDots::WIDTH == 0 && h % ScreenDots::HEIGHT == 0) {
    EXPECT_EQ(blended, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(window, SharpPicture,
                         testing::Values(Size{640, 480}, Size{1536, 1152}, Size{1000, 750},
                                         Size{1280, 400}),
                         [](const auto& info) {
                           // Test names may hold only letters, digits and underscores, hence
                           // "640x480" with a plain x.
                           return std::to_string(info.param.width) + "x" +
                                  std::to_string(info.param.height);
                         });

TEST(window, NearestKeepsWholeMultiplesWithBarsAndEveryPixelItsDot) {
  struct Case {
    int width, height;
    PictureRect rect;
  };
  // Width and height have separate whole multiples. In 1920 by 1440 the 640 by 200 dots grow 3 and
  // 7 times to 1920 by 1400, which leaves bars of 20 rows. In 1000 by 700 the width fits once, and
  // the height takes 2 times, within the 480 that 4:3 allows.
  const Case cases[] = {
      {640, 480, {0, 40, 640, 400}},
      {1280, 960, {0, 80, 1280, 800}},
      {1920, 1440, {0, 20, 1920, 1400}},
      {1000, 700, {180, 150, 640, 400}},
  };
  for (const Case& c : cases) EXPECT_EQ(picture_rect(Filter::Nearest, c.width, c.height), c.rect);

  const ScreenDots dots = known_screen();
  PictureScaler scaler(Filter::Nearest, 1280, 800, LIT, DARK);
  scaler.update(dots);
  for (int y = 0; y < 800; ++y)
    for (int x = 0; x < 1280; ++x)
      ASSERT_EQ(scaler.pixels()[size_t(y) * 1280 + size_t(x)], dots.at(x / 2, y / 4) ? LIT : DARK);
}

TEST(window, SharpAndSmoothFillTheLargest43AreaCentred) {
  EXPECT_EQ(picture_rect(Filter::Sharp, 640, 480), (PictureRect{0, 0, 640, 480}));
  // The height limits the picture: 1080 * 4 / 3 = 1440 columns, with (1920 - 1440) / 2 = 240 left
  // free on each side.
  EXPECT_EQ(picture_rect(Filter::Sharp, 1920, 1080), (PictureRect{240, 0, 1440, 1080}));
  EXPECT_EQ(picture_rect(Filter::Smooth, 800, 1000), (PictureRect{0, 200, 800, 600}));
}

TEST(window, OnlyTheRowsShowingChangedDotsAreConvertedAgain) {
  ScreenDots dots = known_screen();
  PictureScaler scaler(Filter::Sharp, 640, 480, LIT, DARK);
  scaler.update(dots);
  // The scaler remembers the last dots, so the same screen again gives no rows.
  EXPECT_TRUE(scaler.update(dots).empty());
  dots.set(10, 100, !dots.at(10, 100));  // dot row 100 is output rows 240..241
  const RowSpan span = scaler.update(dots);
  EXPECT_EQ(span.first, 240);
  // The end is one past the last converted row, as everywhere in RowSpan.
  EXPECT_EQ(span.end, 243);  // row 242 blends rows 100 and 101
  EXPECT_EQ(scaler.pixels()[size_t(240) * 640 + 10], dots.at(10, 100) ? LIT : DARK);
}

TEST(window, SmoothBlendsAcrossEdges) {
  PictureScaler scaler(Filter::Smooth, 1280, 800, LIT, DARK);
  scaler.update(known_screen());
  int grey = 0;
  for (int x = 0; x < 1280; ++x) {
    const uint32_t p = scaler.pixels()[size_t(400) * 1280 + size_t(x)];
    // Adds 1 for a pixel that is neither of the two colours.
    grey += p != LIT && p != DARK;
  }
  EXPECT_GT(grey, 100);
}

// Scaled into a buffer of the caller's (the window's surface), with rows
// longer than the picture: the same pixels as in the scaler's own buffer,
// nothing written past a row's end, and every row again for a new buffer or
// after forget().
TEST(window, ScalingIntoAnotherBufferGivesTheSamePictureThere) {
  // Seven extra pixels per row hold the guard value, which exposes a write past the picture's
  // edge.
  constexpr int W = 1000, H = 750, PITCH = W + 7;
  constexpr uint32_t GUARD = 0x12345678;
  ScreenDots dots = known_screen();
  PictureScaler own(Filter::Sharp, W, H, LIT, DARK);
  PictureScaler into(Filter::Sharp, W, H, LIT, DARK);
  std::vector<uint32_t> buffer(size_t(PITCH) * H, GUARD);
  into.draw_into(buffer.data(), PITCH);
  // Captures by reference, so after the swap below it looks at the new contents of buffer.
  const auto same_picture = [&] {
    for (int y = 0; y < H; ++y) {
      for (int x = 0; x < W; ++x)
        if (buffer[size_t(y) * PITCH + size_t(x)] != own.pixels()[size_t(y) * W + size_t(x)])
          return testing::AssertionFailure() << "differs at " << x << "," << y;
      for (int x = W; x < PITCH; ++x)
        if (buffer[size_t(y) * PITCH + size_t(x)] != GUARD)
          return testing::AssertionFailure() << "written past the row at " << x << "," << y;
    }
    return testing::AssertionSuccess();
  };
  own.update(dots);
  into.update(dots);
  EXPECT_TRUE(same_picture());

  // Only a few rows are converted now, so the pictures agree only if the other rows kept their
  // pixels.
  dots.set(500, 150, !dots.at(500, 150));
  own.update(dots);
  into.update(dots);
  EXPECT_TRUE(same_picture());

  std::vector<uint32_t> fresh(size_t(PITCH) * H, GUARD);
  // Buffer now has storage that holds nothing but guards. The dots have not changed, so without
  // the new draw_into the update would leave it unpainted.
  buffer.swap(fresh);
  into.draw_into(buffer.data(), PITCH);
  const RowSpan again = into.update(dots);
  EXPECT_EQ(again.first, 0);
  EXPECT_EQ(again.end, H);
  EXPECT_TRUE(same_picture());

  into.forget();
  // Every row comes back although neither the dots nor the buffer changed.
  EXPECT_EQ(into.update(dots).end, H);
}

}  // namespace
}  // namespace host
