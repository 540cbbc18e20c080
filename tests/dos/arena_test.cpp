// SPDX-License-Identifier: MIT
// The arena of memory control blocks: first fit, merging, resizing, and
// the DOS errors of each function.

#include <gtest/gtest.h>

#include "pc/dos/arena.h"
#include "pc/dos/errors.h"

namespace pc::dos {
namespace {

// Runs allocate, free and resize on a small arena and checks the segments they return, their
// errors and the control block bytes in memory. FIRST and END are paragraph numbers; TOTAL is what
// one free block can hold once its own control block has taken a paragraph: 0x2000 - 0x1000 - 1 =
// 0xFFF. The memory is declared before the arena because the arena is built on it.
struct ArenaFixture : ::testing::Test {
  Memory memory;
  static constexpr uint16_t FIRST = 0x1000, END = 0x2000;
  Arena arena{memory, FIRST, END};
  static constexpr uint16_t TOTAL = END - FIRST - 1;
};

TEST_F(ArenaFixture, AllocateFreeAndMerge) {
  const ArenaResult a = arena.allocate(0x100, 0x50);
  const ArenaResult b = arena.allocate(0x100, 0x50);
  const ArenaResult c = arena.allocate(0x100, 0x50);
  ASSERT_EQ(a.error | b.error | c.error, 0);
  EXPECT_EQ(a.segment, FIRST + 1);
  EXPECT_EQ(b.segment, a.segment + 0x101) << "each block follows its MCB";
  EXPECT_EQ(memory.read8(uint32_t(a.segment - 1) << 4), MCB_MORE);
  EXPECT_EQ(memory.read16((uint32_t(a.segment - 1) << 4) + 1), 0x50);
  EXPECT_EQ(arena.free(a.segment), 0);
  EXPECT_EQ(arena.free(b.segment), 0);
  // a and b merge into one free block of 0x201 paragraphs: first fit.
  const ArenaResult big = arena.allocate(0x201, 0x60);
  // 0x100 of a, 0x100 of b and the paragraph of b's control block add up to exactly 0x201.
  EXPECT_EQ(big.error, 0);
  EXPECT_EQ(big.segment, a.segment);
  const auto chain = arena.blocks();
  // The new block, c and the free rest, which carries the last mark.
  ASSERT_EQ(chain.size(), 3u);
  EXPECT_EQ(memory.read8(uint32_t(chain.back().segment - 1) << 4), MCB_LAST);
}

TEST_F(ArenaFixture, ErrorsAsDosGivesThem) {
  const ArenaResult a = arena.allocate(0x100, 0x50);
  const ArenaResult too_big = arena.allocate(TOTAL, 0x50);
  EXPECT_EQ(too_big.error, ERROR_NOT_ENOUGH_MEMORY);
  // a and its control block take 0x101 of the 0xFFF paragraphs, which leaves 0xEFE.
  EXPECT_EQ(too_big.largest, TOTAL - 0x101) << "the largest block there is";
  EXPECT_EQ(arena.free(a.segment + 1), ERROR_INVALID_BLOCK);
  EXPECT_EQ(arena.resize(0x1234, 1).error, ERROR_INVALID_BLOCK);
  const ArenaResult b = arena.allocate(0x10, 0x50);
  const ArenaResult grow = arena.resize(a.segment, 0x200);
  EXPECT_EQ(grow.error, ERROR_NOT_ENOUGH_MEMORY) << "b is in the way";
  EXPECT_EQ(grow.largest, 0x100);
  // Breaking the chain makes every function report error 7.
  memory.write8(uint32_t(b.segment - 1) << 4, 'X');
  EXPECT_EQ(arena.allocate(1, 0x50).error, ERROR_ARENA_TRASHED);
  EXPECT_EQ(arena.free(a.segment), ERROR_ARENA_TRASHED);
}

TEST_F(ArenaFixture, ResizeShrinksAndGrowsIntoFreeSpace) {
  const ArenaResult a = arena.allocate(0x100, 0x50);
  EXPECT_EQ(arena.resize(a.segment, 0x10).error, 0);
  const ArenaResult b = arena.allocate(0x20, 0x50);
  // With a cut to 0x10, the next control block sits at a.segment + 0x10 and its data one paragraph
  // on.
  EXPECT_EQ(b.segment, a.segment + 0x11) << "the freed tail is used first";
  EXPECT_EQ(arena.free(b.segment), 0);
  // Fits only if b's space merges with the free space behind it.
  EXPECT_EQ(arena.resize(a.segment, 0x400).error, 0);
  ArenaBlock block;
  ASSERT_TRUE(arena.find(a.segment, block));
  EXPECT_EQ(block.paragraphs, 0x400);
  EXPECT_EQ(arena.blocks().size(), 2u);
}

}  // namespace
}  // namespace pc::dos
