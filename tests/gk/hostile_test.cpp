// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <functional>

#include "tests/gk/kernel_fixture.h"

namespace gk::testing {
namespace {

// Feeds the kernel descriptors, images, rectangles and point ranges whose numbers are inconsistent
// or far out of range, and checks that nothing is written where it should not be. Writes to memory
// are caught by a run of known bytes behind each guarded buffer; writes to the screen are caught
// by comparing video memory with an earlier snapshot or by counting set dots.
constexpr uint8_t GUARD = 0xA5;

struct HostileTest : KernelFixture {
  HostileTest() {
    open_screen();
    screen = screen_bitmap();
  }
  pc::FarPtr screen;

  // Fills the whole block, payload included, and leaves 64 guard bytes after the payload. The sum
  // is cut to 16 bits for alloc, so bytes must not exceed 65471.
  pc::FarPtr guarded(uint16_t bytes) {
    const pc::FarPtr p = alloc(uint16_t(bytes + 64));
    mem.fill(p.linear(), bytes + 64u, GUARD);
    return p;
  }
  // Checks the half-open range from..to, counted in bytes from p. It steps through linear
  // addresses, so the offset does not wrap at the end of a segment.
  bool guard_intact(pc::FarPtr p, uint16_t from, uint16_t to) const {
    for (uint32_t i = from; i < to; ++i)
      if (mem.read8(p.linear() + i) != GUARD) return false;
    return true;
  }
  // Passes the same rectangle three times, so source and destination have equal size even when op
  // is STRETCH_BITS.
  void copy(pc::FarPtr src, pc::FarPtr dst, pc::FarPtr r, Op op = Op::COPY_BITS) {
    call(op, {lo(src), hi(src), lo(dst), hi(dst), lo(r), hi(r), lo(r), hi(r), lo(r), hi(r), 0});
  }
};

// A descriptor that claims more than it has: 1-byte rows of a 60000-dot
// bitmap, a row table that runs off the end of memory, odd dot formats.
TEST_F(HostileTest, DescriptorsNeverReachPastTheirRows) {
  const pc::FarPtr all = rect(-32768, -32768, 32767, 32767);
  scribble_video(21);
  struct Case {
    const char* name;
    uint16_t bytes_per_row, width, rows, bits, planes;
    bool table_at_end_of_memory;
  } cases[] = {
      {"width beyond its rows", 1, 60000, 4, 1, 1, false},
      {"more rows than the table", 1, 8, 65535, 1, 1, true},
      {"two bits a dot", 1, 8, 4, 2, 1, false},
      {"no planes", 1, 8, 4, 1, 0, false},
  };
  for (const Case& c : cases) {
    const pc::FarPtr desc = alloc(26), rows = guarded(4);
    // F000:FFF8 is linear 0xFFFF8, where two 4-byte row pointers fit below 1 MB, while the
    // descriptor claims 65535 rows.
    const pc::FarPtr table = c.table_at_end_of_memory ? pc::FarPtr{0xFFF8, 0xF000} : alloc(16);
    mem.write16(desc.plus(8), c.bytes_per_row);
    mem.write16(desc.plus(10), c.width);
    mem.write16(desc.plus(12), c.rows);
    mem.write16(desc.plus(18), c.bits);
    mem.write16(desc.plus(20), c.planes);
    mem.write_far(desc.plus(22), table);
    // Each row owns one byte, so the four rows take bytes 0 to 3 of the block and the guard runs
    // from 4 to 67. A row of 60000 dots would need 7500 bytes.
    for (int y = 0; y < 4 && !c.table_at_end_of_memory; ++y) mem.write_far(table.plus(4 * y), rows.plus(y));
    copy(screen, desc, all);
    copy(screen, desc, all, Op::STRETCH_BITS);
    copy(desc, screen, all);
    EXPECT_TRUE(guard_intact(rows, 4, 68)) << c.name;
  }
}

TEST_F(HostileTest, ImagesWithAbsurdSizesDrawNothing) {
  scribble_video(22);
  const auto before = video();
  struct Case {
    uint16_t width, height, bytes_per_row;
  } cases[] = {{65535, 65535, 8192}, {641, 1, 81}, {8, 201, 1}, {640, 200, 79}, {9, 1, 1}};
  const pc::FarPtr all = rect(0, 0, 639, 199);
  call(Op::SET_FILL_MODE, {N_INVERT});
  for (const Case& c : cases) {
    const pc::FarPtr image = alloc(64);
    mem.write16(image, c.width);
    mem.write16(image.plus(2), c.height);
    mem.write16(image.plus(4), c.bytes_per_row);
    call(Op::PUT_IMAGE, {lo(all), hi(all), lo(image), hi(image)});
    EXPECT_TRUE(video() == before) << c.width << "x" << c.height << " by " << c.bytes_per_row;
  }
}

// A save of a rectangle far beyond the screen keeps to the screen's part,
// so the buffer never takes more than a screen's image.
TEST_F(HostileTest, FarOffRectanglesStayOnTheScreen) {
  const pc::FarPtr huge = rect(-30000, -30000, 30000, 30000);
  // Six header bytes and 200 rows of 80 bytes make 16006.
  const uint16_t screen_image = 6 + 80 * 200;
  const pc::FarPtr buffer = guarded(screen_image);
  EXPECT_EQ(call(Op::IMAGE_SIZE, {lo(huge), hi(huge)}), screen_image);
  call(Op::SAVE_IMAGE, {lo(huge), hi(huge), lo(buffer), hi(buffer)});
  EXPECT_TRUE(guard_intact(buffer, screen_image, screen_image + 64));
  call(Op::FILL_RECT, {lo(huge), hi(huge), 1});
  EXPECT_EQ(set_dots(), 640 * 200);
  const pc::FarPtr away = rect(20000, 20000, 30000, 30000);
  // Pattern 0 is all background, so on the fully set screen a stray dot of this oval would lower
  // the count.
  call(Op::FILL_OVAL, {lo(away), hi(away), 0});
  call(Op::FRAME_ROUND_RECT, {lo(away), hi(away), 32767, 32767});
  EXPECT_EQ(set_dots(), 640 * 200);
}

TEST_F(HostileTest, PolygonRangesOutsideReasonDrawNothing) {
  const auto before = video();
  const pc::FarPtr points = alloc(16);
  struct Range {
    // The buffer holds four points, indexes 0 to 3. The ranges run past its end, start below zero,
    // run backwards, and end before the first point.
    int16_t first, last;
  } ranges[] = {{0, 32767}, {-5, 3}, {4, 1}, {0, -1}};
  for (const Range& r : ranges) {
    const pc::FarPtr range = alloc(4);
    mem.write16(range, uint16_t(r.first));
    mem.write16(range.plus(2), uint16_t(r.last));
    call(Op::FILL_POLY, {1, lo(range), hi(range), lo(points), hi(points), 1});
    call(Op::FRAME_POLY, {1, lo(range), hi(range), lo(points), hi(points)});
    EXPECT_TRUE(video() == before) << r.first << ".." << r.last;
  }
}

}  // namespace
}  // namespace gk::testing
