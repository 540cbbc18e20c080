// SPDX-License-Identifier: MIT
// The pen of a run of characters: far along a long run (a buffer of tens
// of thousands of wide characters) its exact position in 1/256 dots still
// follows the whole-dot pen.

#include <gtest/gtest.h>

#include "gk/text/text.h"

namespace gk::text {
namespace {

TEST(PenRunTest, KeepsItsPlaceFarAlongALongRun) {
  const struct {
    int from, whole_step, fine_step, to;
  } cases[] = {
      {9'000'000, 8, 256, 9'000'009},
      {-9'000'000, -8, -384, -9'000'010},  // -1.5 dots rounds away from 0
      {100, 8, 128, 109},                   // +0.5 rounds away from 0
  };
  for (const auto& c : cases) {
    PenRun run;
    int x = c.from, y = 7;
    run.advance(x, y, Advance{c.whole_step, 0});
    run.advance(x, y, Advance{0, 0, c.fine_step, 0});
    EXPECT_EQ(x, c.to) << "from " << c.from;
    EXPECT_EQ(y, 7) << "from " << c.from;
  }
}

}  // namespace
}  // namespace gk::text
