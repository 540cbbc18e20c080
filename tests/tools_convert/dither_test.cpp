// SPDX-License-Identifier: MIT
// The three ways levels become dots, and the shrinking that --fit uses.
#include <gtest/gtest.h>

#include "tools/convert/dither.h"

namespace convert {
namespace {

// Checks the two dithers, the plain threshold and the averaging shrink on small grey pictures made
// in memory, where level 0 is ink and 255 is paper. dot_share turns a result into the share of its
// dots that are set, from 0 to 1, which the tests compare with the darkness 1 - level / 255.
double dot_share(const Bitmap& dots) {
  int count = 0;
  for (int y = 0; y < dots.height; ++y)
    for (int x = 0; x < dots.width; ++x) count += dots.at(x, y);
  return double(count) / (dots.width * dots.height);
}

TEST(Dither, InkIsAlwaysADotAndPaperNever) {
  for (Dither d : {Dither::None, Dither::Bayer, Dither::Floyd}) {
    EXPECT_EQ(dot_share(to_dots(GreyPicture(64, 64, 0), d, 50)), 1.0);
    EXPECT_EQ(dot_share(to_dots(GreyPicture(64, 64, 255), d, 50)), 0.0);
  }
}

// A flat grey keeps its darkness as a share of dots: exactly for the ordered
// dither over whole cells, nearly for the error diffusion.
TEST(Dither, AFlatGreyBecomesItsShareOfDots) {
  for (int level : {16, 64, 128, 191, 240}) {
    // 96 is twelve cells of 8, so no cell is cut. A cell of 64 dots can show darkness in steps of
    // 1/64, hence the Bayer tolerance; 1e-9 covers rounding.
    const GreyPicture grey(96, 96, uint8_t(level));
    const double darkness = 1.0 - level / 255.0;
    EXPECT_NEAR(dot_share(dither_bayer(grey)), darkness, 1.0 / 64 + 1e-9) << level;
    EXPECT_NEAR(dot_share(dither_floyd(grey)), darkness, 0.01) << level;
  }
}

TEST(Dither, BayerRepeatsEveryEightDotsAndSpreadsHalfGreyEvenly) {
  const Bitmap dots = dither_bayer(GreyPicture(32, 32, 128));
  for (int y = 0; y < 24; ++y)
    for (int x = 0; x < 24; ++x) {
      EXPECT_EQ(dots.at(x, y), dots.at(x + 8, y));
      EXPECT_EQ(dots.at(x, y), dots.at(x, y + 8));
    }
  // Half grey: every 2 x 2 square holds two dots, on a diagonal.
  for (int y = 0; y < 32; y += 2)
    for (int x = 0; x < 32; x += 2) {
      EXPECT_EQ(dots.at(x, y) + dots.at(x + 1, y) + dots.at(x, y + 1) + dots.at(x + 1, y + 1), 2);
      // With two dots in the square, equal ends of this diagonal mean that the other diagonal
      // holds the opposite.
      EXPECT_EQ(dots.at(x, y), dots.at(x + 1, y + 1));
    }
}

TEST(Dither, FloydFollowsAGradientAcrossTheRow) {
  GreyPicture ramp(256, 32);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 256; ++x) ramp.at(x, y) = uint8_t(x);
  const Bitmap dots = dither_floyd(ramp);
  for (int band = 0; band < 256; band += 32) {
    int count = 0;
    for (int y = 0; y < 32; ++y)
      for (int x = band; x < band + 32; ++x) count += dots.at(x, y);
    // The levels of a band average band + 15.5: for band 0 the expected share is 1 - 15.5 / 255,
    // about 0.94.
    const double darkness = 1.0 - (band + 15.5) / 255.0;
    EXPECT_NEAR(count / 1024.0, darkness, 0.03) << band;
  }
}

TEST(Dither, ThresholdPercentDecidesWhichGreysPrint) {
  // A grey prints when it is strictly below percent * 255 / 100: 50 gives 127.5, between 127 and
  // 128, and 25 gives 63.75. So 0 prints nothing and 100 spares only paper.
  const struct {
    int level, percent;
    bool dot;
  } cases[] = {
      {127, 50, true}, {128, 50, false}, {0, 0, false}, {254, 100, true},
      {255, 100, false}, {63, 25, true}, {64, 25, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(threshold(GreyPicture(1, 1, uint8_t(c.level)), c.percent).at(0, 0), c.dot)
        << c.level << " at " << c.percent << "%";
}

TEST(Shrink, AveragesTheBoxOfEachNewPixel) {
  GreyPicture checks(4, 2);
  for (int x = 0; x < 4; ++x) checks.at(x, 0) = checks.at(x, 1) = x % 2 ? 255 : 0;
  const GreyPicture half = shrink(checks, 2, 1);
  ASSERT_EQ(half.width, 2);
  ASSERT_EQ(half.height, 1);
  // The box holds two 0s and two 255s; the mean 127.5 rounds up to 128.
  EXPECT_EQ(half.at(0, 0), 128);
  EXPECT_EQ(half.at(1, 0), 128);
  // Never larger, never empty.
  EXPECT_EQ(shrink(checks, 10, 0).width, 4);
  EXPECT_EQ(shrink(checks, 10, 0).height, 1);
}

}  // namespace
}  // namespace convert
