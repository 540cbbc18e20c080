// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "gk/raster/patterns.h"
#include "tests/gk/kernel_fixture.h"

namespace gk::testing {
namespace {

// Draws filled shapes through kernel calls on an open screen and checks the result dot by dot.
// Each test puts its rectangles or points into emulated memory, passes their far pointers as pairs
// of words and reads the screen back with dot(). The polygon tests share one helper that packs the
// point list and its index range.
struct FillTest : KernelFixture {
  FillTest() { open_screen(); }

  void fill_polygon(const std::vector<std::pair<int, int>>& pts, int pattern = 1) {
    const pc::FarPtr points = alloc(uint16_t(4 * pts.size())), range = alloc(4);
    for (size_t i = 0; i < pts.size(); ++i) {
      mem.write16(points.plus(int(4 * i)), uint16_t(pts[i].first));
      mem.write16(points.plus(int(4 * i + 2)), uint16_t(pts[i].second));
    }
    // The range ends with the index of the last point, not the count: eight points give 7.
    mem.write16(range.plus(2), uint16_t(pts.size() - 1));
    call(Op::FILL_POLY, {1, lo(range), hi(range), lo(points), hi(points), uint16_t(pattern)});
  }
};

// A U shape: the notch between the arms stays clear.
TEST_F(FillTest, ConcavePolygonLeavesItsNotchClear) {
  fill_polygon({{10, 10}, {30, 10}, {30, 40}, {50, 40}, {50, 10}, {70, 10}, {70, 60}, {10, 60}});
  struct Probe {
    int x, y;
    bool set;
  } probes[] = {{20, 20, 1}, {60, 20, 1}, {40, 50, 1}, {40, 20, 0}, {40, 35, 0},
                {10, 10, 1}, {70, 60, 1}, {9, 30, 0},  {71, 30, 0}, {40, 61, 0}};
  for (const Probe& p : probes) EXPECT_EQ(dot(p.x, p.y), p.set) << p.x << "," << p.y;
}

// Even-odd: the middle of a five-pointed star is outside.
TEST_F(FillTest, SelfCrossingPolygonUsesEvenOdd) {
  // At y = 60 the edges cross near x = 75, 83, 117 and 125, so (100, 60) has two crossings to its
  // left and is outside. A nonzero winding rule would fill it.
  fill_polygon({{100, 10}, {130, 100}, {55, 45}, {145, 45}, {70, 100}});
  EXPECT_FALSE(dot(100, 60)) << "the pentagon in the middle";
  EXPECT_TRUE(dot(100, 25)) << "a point of the star";
}

TEST_F(FillTest, OvalFillsItsBoxSymmetricallyAndTouchesEachSide) {
  const pc::FarPtr r = rect(100, 20, 181, 71);  // 82 x 52 dots
  call(Op::FILL_OVAL, {lo(r), hi(r), 1});
  for (int y = 20; y <= 71; ++y)
    for (int x = 100; x <= 181; ++x) {
      // Columns 100 and 181 add up to 281 and rows 20 and 71 to 91, so the subtractions mirror a
      // dot about the box's centre.
      ASSERT_EQ(dot(x, y), dot(281 - x, y)) << "left-right " << x << "," << y;
      ASSERT_EQ(dot(x, y), dot(x, 91 - y)) << "top-bottom " << x << "," << y;
    }
  EXPECT_TRUE(dot(140, 20) && dot(140, 71) && dot(100, 45) && dot(181, 45)) << "touches the box";
  EXPECT_FALSE(dot(100, 20) || dot(181, 71)) << "corners stay clear";
  EXPECT_FALSE(dot(99, 45) || dot(182, 45) || dot(140, 19) || dot(140, 72)) << "inside the box";
}

TEST_F(FillTest, PatternsAreAlignedToTheDotGridAndDistinct) {
  std::set<std::vector<bool>> seen;
  for (int n = 0; n < FILL_PATTERN_COUNT; ++n) {
    // Two fills that meet show no seam: the pattern depends on x & 7, y & 7.
    const pc::FarPtr a = rect(3, 5, 20, 30), b = rect(21, 5, 44, 30);
    call(Op::FILL_RECT, {lo(a), hi(a), uint16_t(n)});
    // This fill starts one dot past the first one's right edge, so the cell read at x 16 to 23
    // spans the seam.
    call(Op::FILL_RECT, {lo(b), hi(b), uint16_t(n)});
    std::vector<bool> cell;
    for (int y = 8; y < 16; ++y)
      for (int x = 16; x < 24; ++x) {
        cell.push_back(dot(x, y));
        ASSERT_EQ(dot(x, y), dot(x + 8, y + 8)) << "pattern " << n;
        ASSERT_EQ(dot(x, y), dot(x + 16, y)) << "pattern " << n;
      }
    // Nothing is erased between patterns. One that left its clear dots unwritten would come out
    // all set after pattern 1 and be lost here as a duplicate.
    seen.insert(cell);
    const auto set = std::count(cell.begin(), cell.end(), true);
    if (n == 0) {
      EXPECT_EQ(set, 0) << "pattern 0 is all background";
    } else if (n == 1) {
      EXPECT_EQ(set, 64) << "pattern 1 is all set";
    }
  }
  EXPECT_EQ(seen.size(), size_t(FILL_PATTERN_COUNT));
}

}  // namespace
}  // namespace gk::testing
