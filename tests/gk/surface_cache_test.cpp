// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <memory>

#include "gk/kernel/surface_cache.h"

namespace gk {
namespace {

// The kernel keeps the surfaces of descriptors that programs pass to
// copies; programs may rewrite a descriptor or its row table at any time,
// and the next copy must see the change.
struct SurfaceCacheTest : ::testing::Test {
  std::unique_ptr<pc::Memory> owned = std::make_unique<pc::Memory>();
  pc::Memory& mem = *owned;
  SurfaceCache cache{mem};

  pc::FarPtr bitmap(uint32_t desc, uint32_t table, int width, int rows, uint32_t first_row) {
    const int bytes = (width + 7) / 8;
    const BitmapDescWords d{0, 0, 0, 0, uint16_t(bytes), uint16_t(width), uint16_t(rows), 0, 0, 1, 1,
                            uint16_t(table & 15), uint16_t(table >> 4)};
    mem.write_record(desc, d);
    for (int y = 0; y < rows; ++y) set_row(table, y, first_row + uint32_t(y * bytes));
    return pc::FarPtr{uint16_t(desc & 15), uint16_t(desc >> 4)};
  }
  void set_row(uint32_t table, int y, uint32_t at) {
    mem.write_far(table + uint32_t(4 * y), pc::FarPtr{uint16_t(at & 15), uint16_t(at >> 4)});
  }
};

TEST_F(SurfaceCacheTest, SeesRewrittenDescriptorsAndTables) {
  const pc::FarPtr a = bitmap(0x1000, 0x2000, 64, 10, 0x30000);
  const pc::FarPtr b = bitmap(0x1100, 0x2100, 32, 5, 0x40000);
  EXPECT_EQ(cache.get(a).width(), 64);
  EXPECT_EQ(cache.get(b).width(), 32);
  // Both stay in the cache, each as its own bytes say.
  Surface& again = cache.get(a);
  EXPECT_EQ(&again, &cache.get(a));
  EXPECT_EQ(again.row(3), 0x30000u + 24);

  set_row(0x2000, 3, 0x50000);  // a row moved
  EXPECT_EQ(cache.get(a).row(3), 0x50000u);
  EXPECT_EQ(cache.get(a).rows_end_to_end(0), 3);

  mem.write16(0x1000 + 10, 40);  // the width made smaller
  EXPECT_EQ(cache.get(a).width(), 40);
  mem.write16(0x1100 + 12, 2);  // fewer rows
  EXPECT_EQ(cache.get(b).height(), 2);
}

TEST_F(SurfaceCacheTest, TheTwoLatestStayValidWhileOthersComeAndGo) {
  const pc::FarPtr first = bitmap(0x1000, 0x2000, 64, 10, 0x30000);
  Surface& src = cache.get(first);
  for (uint32_t i = 1; i <= 6; ++i) {
    Surface& dst = cache.get(bitmap(0x1000 + 0x100 * i, 0x2000 + 0x100 * i, 8 * int(i), 4, 0x40000));
    EXPECT_EQ(dst.width(), 8 * int(i));
    EXPECT_EQ(&cache.get(first), &src);
    EXPECT_EQ(src.width(), 64);
  }
}

TEST_F(SurfaceCacheTest, ADescriptorAtTheEndOfMemoryIsReadSafely) {
  const pc::FarPtr end{0xFFF0, 0xFFFF};  // linear 0xFFFE0, 26 bytes would pass 1 MiB
  EXPECT_EQ(cache.get(end).width(), 0);
  EXPECT_EQ(cache.get(end).width(), 0);
}

}  // namespace
}  // namespace gk
