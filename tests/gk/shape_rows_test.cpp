// SPDX-License-Identifier: MIT
// The rows of an oval worked out a band at a time must be exactly the rows
// the oval gives one by one: the same dots for boxes of odd and even sides,
// thin and one-dot boxes, boxes far off the screen and as large as the
// coordinates go, and bands over either half, the middle or past the box.

#include <gtest/gtest.h>

#include <string>

#include "gk/raster/shape_rows.h"

namespace gk {
namespace {

struct BoxCase {
  const char* name;
  Box box;
};

constexpr BoxCase BOXES[] = {
    {"screen", {0, 0, 639, 199}},
    {"odd sides", {13, 7, 210, 93}},
    {"even width, odd height", {10, 10, 41, 30}},
    {"one dot", {40, 40, 40, 40}},
    {"two by two", {5, 5, 6, 6}},
    {"one row", {3, 50, 300, 50}},
    {"one column", {77, 0, 77, 180}},
    {"thin and tall", {100, -20, 102, 400}},
    {"flat and wide", {-300, 90, 900, 93}},
    {"off the screen", {-5000, -7000, -4000, -6001}},
    {"as large as can be", {-32768, -32768, 32767, 32767}},
};

std::string where(const BoxCase& c, int first, int last) {
  return std::string(c.name) + " rows " + std::to_string(first) + ".." + std::to_string(last);
}

TEST(ShapeRows, OvalBandsMatchTheOvalsOwnRows) {
  for (const BoxCase& c : BOXES) {
    const Shape oval{ShapeKind::Oval, c.box, 0, 0};
    const int top = c.box.top, bottom = c.box.bottom, middle = (top + bottom) / 2;
    const std::pair<int, int> bands[] = {
        {top, bottom},           {top, middle},          {middle + 1, bottom},
        {middle - 3, middle + 2}, {top - 5, top + 3},     {bottom - 2, bottom + 9},
        {bottom + 1, bottom + 4}, {middle, middle},       {-10, 210},
    };
    for (auto [first, last] : bands) {
      if (int64_t(last) - first > 70000) continue;
      const ShapeRows rows(oval, first, last);
      int wrong = 0;
      for (int y = first - 1; y <= last + 1 && wrong < 3; ++y) {
        const gk::Run want = y < first || y > last ? gk::Run{} : oval.row(y), got = rows(y);
        if (want.empty() && got.empty()) continue;
        EXPECT_TRUE(got.x0 == want.x0 && got.x1 == want.x1)
            << where(c, first, last) << " row " << y << ": " << got.x0 << ".." << got.x1
            << " instead of " << want.x0 << ".." << want.x1;
        wrong += got.x0 != want.x0 || got.x1 != want.x1;
      }
    }
  }
}

TEST(ShapeRows, RoundRectRowsAreItsOwn) {
  const Shape round{ShapeKind::RoundRect, {13, 7, 210, 93}, 12, 8};
  const ShapeRows rows(round, 0, 100);
  for (int y = 0; y <= 100; ++y) {
    const gk::Run want = round.row(y), got = rows(y);
    if (want.empty()) {
      EXPECT_TRUE(got.empty()) << y;
    } else {
      EXPECT_TRUE(got.x0 == want.x0 && got.x1 == want.x1) << y;
    }
  }
}

}  // namespace
}  // namespace gk
