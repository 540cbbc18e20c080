// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "gk/raster/bitmap_desc.h"
#include "pc/bios/bios_data.h"
#include "tests/gk/kernel_fixture.h"

namespace gk::testing {
namespace {

using EntryTest = KernelFixture;

// A caller finds the kernel through its interrupt vector and can recognise it by the signature
// word just below the entry point, so the vector, the entry offset and the signature must stay in
// step.
TEST_F(EntryTest, VectorPointsAtEntryWithSignatureBeforeIt) {
  const pc::FarPtr entry = machine.cpu().vector(KERNEL_VECTOR);
  EXPECT_EQ(entry.offset, KERNEL_ENTRY_OFFSET);
  EXPECT_EQ(mem.read16(entry.plus(-2)), KERNEL_SIGNATURE);
  EXPECT_TRUE(machine.cpu().is_native(entry));
}

// The entry hands back every register but AX (and DX for 32-bit results),
// whatever BIOS and DOS calls the operation made.
TEST_F(EntryTest, CallKeepsRegistersAndReturnsByRetf) {
  pc::Cpu& cpu = machine.cpu();
  const pc::FarPtr r = rect(0, 0, 0, 0);
  struct Case {
    Op op;
    uint16_t bx;
  } cases[] = {{Op::OPEN_SCREEN, uint16_t(Op::OPEN_SCREEN)}, {Op::PLOT, uint16_t(Op::PLOT)},
               {Op::INIT, 0x7777}};
  for (const Case& c : cases) {
    // Every register gets its own value, so a swapped restore shows as well as a lost one.
    cpu.regs.cx = 0x1111;
    cpu.regs.si = 0x2222;
    cpu.regs.di = 0x3333;
    cpu.regs.bp = 0x4444;
    cpu.regs.es = 0x5555;
    // The high word goes first because the stack grows down, which leaves the far pointer in
    // memory with its low word first.
    cpu.push16(hi(r));
    cpu.push16(lo(r));
    // Taken after the arguments are pushed: an equal SP after the call means that only the return
    // address was popped.
    const uint16_t sp = cpu.regs.sp;
    cpu.regs.bx = c.bx;
    cpu.regs.ds = 0;
    cpu.far_call(cpu.vector(KERNEL_VECTOR));
    EXPECT_EQ(cpu.regs.sp, sp) << "the caller drops the arguments";
    EXPECT_EQ(cpu.regs.bx, c.bx);
    EXPECT_EQ(cpu.regs.cx, 0x1111);
    EXPECT_EQ(cpu.regs.si, 0x2222);
    EXPECT_EQ(cpu.regs.di, 0x3333);
    EXPECT_EQ(cpu.regs.bp, 0x4444);
    EXPECT_EQ(cpu.regs.es, 0x5555);
    EXPECT_EQ(cpu.regs.ds, 0);
    // Drops the two argument words, 4 bytes, so that the next round starts from the same stack
    // depth.
    cpu.regs.sp = uint16_t(cpu.regs.sp + 4);
  }
}

TEST_F(EntryTest, UnknownOperationAnswersZero) {
  for (uint16_t op : {0x0000, 0x0001, 0x0095, 0x1FF, 0xFFFF})
    EXPECT_EQ(call(Op(op), {1, 2, 3}), 0u) << op;
}

TEST_F(EntryTest, OpenScreenSetsGraphicsModeAndCloseGivesTextModeBack) {
  // The nines differ from each expected bound, so the zeros read back below must have been written
  // by the call.
  const pc::FarPtr bounds = rect(9, 9, 9, 9);
  call(Op::OPEN_SCREEN, {lo(bounds), hi(bounds)});
  EXPECT_EQ(mem.read8(pc::bios_data(pc::BIOS_VIDEO_MODE)), 6);
  EXPECT_EQ(mem.read16(bounds), 0);
  EXPECT_EQ(mem.read16(bounds.plus(2)), 0);
  EXPECT_EQ(mem.read16(bounds.plus(4)), 639);
  EXPECT_EQ(mem.read16(bounds.plus(6)), 199);
  for (Op end : {Op::CLOSE, Op::TERMINATE}) {
    // Reopened for each operation, since after CLOSE the mode is already 3 and TERMINATE would
    // pass without doing anything.
    call(Op::OPEN_SCREEN, {lo(bounds), hi(bounds)});
    call(end);
    EXPECT_EQ(mem.read8(pc::bios_data(pc::BIOS_VIDEO_MODE)), 3);
  }
}

// The kernel stays resident: a program started after another one must not
// draw with the clip, pens, modes or cursor that the first left behind.
TEST_F(EntryTest, InitGivesAProgramTheStartSettings) {
  open_screen();
  const pc::FarPtr text_area = rect(0, 0, 639, 186), all = rect(0, 0, 639, 199);
  call(Op::CLIP_RECT, {lo(text_area), hi(text_area)});
  call(Op::SET_FILL_MODE, {N_INVERT});
  call(Op::SET_PEN_SIZE, {5, 5});
  call(Op::SET_PEN_MODE, {N_ERASE});
  call(Op::SET_CURSOR_STYLE, {2});
  call(Op::MOVE_CURSOR, {300, 100});
  call(Op::SHOW_CURSOR);
  // Makes sure the cursor is really drawn, or the zero count after INIT would prove nothing.
  ASSERT_GT(set_dots(), 0);

  call(Op::INIT, {uint16_t(-6)});
  EXPECT_EQ(set_dots(), 0) << "the cursor is taken down and stays hidden";
  // With the old clip, which ends at row 186, only 187 of the 200 rows would be filled.
  call(Op::FILL_RECT, {lo(all), hi(all), 1});
  EXPECT_EQ(set_dots(), 640 * 200) << "the whole screen, in N Replace";
  call(Op::ERASE_RECT, {lo(all), hi(all)});
  // Row 190 lies below the old clip. The old 5 x 5 pen would mark more than one dot, and N_ERASE
  // would mark none on the cleared screen.
  call(Op::PLOT, {10, 190});
  EXPECT_EQ(set_dots(), 1) << "a 1 x 1 pen in N Replace";
  EXPECT_TRUE(dot(10, 190));
}

TEST_F(EntryTest, ScreenBitmapRowsPointIntoVideoMemory) {
  const pc::FarPtr desc = screen_bitmap();
  EXPECT_EQ(desc.segment, machine.cpu().vector(KERNEL_VECTOR).segment) << "in the kernel's block";
  const auto d = mem.read_record<BitmapDescWords>(desc.linear());
  EXPECT_EQ(d.on_screen, 1);
  EXPECT_EQ(d.bytes_per_row, 80);
  EXPECT_EQ(d.width, 640);
  EXPECT_EQ(d.rows, 200);
  EXPECT_EQ(d.bits_per_dot, 1);
  EXPECT_EQ(d.planes, 1);
  const pc::FarPtr table{d.row_table_offset, d.row_table_segment};
  struct Row {
    int y;
    pc::FarPtr at;
  } rows[] = {{0, {0x0000, 0xB800}}, {1, {0x2000, 0xB800}}, {2, {0x0050, 0xB800}},
              {199, {0x2000 + 99 * 80, 0xB800}}};
  for (const Row& r : rows) EXPECT_EQ(mem.read_far(table.plus(4 * r.y)), r.at) << r.y;
}

TEST_F(EntryTest, RecordHelpers) {
  const pc::FarPtr r = alloc(8), p = alloc(4);
  // The corners are stored as given, with x running from 30 down to 10. POINT_IN_RECT must accept
  // that order and count the edges as inside: 10 and 30 are in, 9 and 31 are out.
  call(Op::SET_RECT, {lo(r), hi(r), 30, 20, 10, 40});
  EXPECT_EQ(mem.read16(r), 30);
  EXPECT_EQ(mem.read16(r.plus(6)), 40);
  struct Case {
    int x, y;
    uint16_t inside;
  } cases[] = {{10, 20, 1}, {30, 40, 1}, {20, 30, 1}, {9, 30, 0}, {31, 30, 0}, {20, 41, 0}};
  for (const Case& c : cases) {
    call(Op::SET_POINT, {lo(p), hi(p), uint16_t(c.x), uint16_t(c.y)});
    EXPECT_EQ(call16(Op::POINT_IN_RECT, {lo(p), hi(p), lo(r), hi(r)}), c.inside) << c.x << "," << c.y;
  }
}

}  // namespace
}  // namespace gk::testing
