// SPDX-License-Identifier: MIT
// The capture program's resident support on a booted PC: the BIOS keyboard
// buffer, the message straight into a text screen, DOS calls through a
// register record, freeing a resident copy, and a resident program's
// run-time after its block shrank.
#include <gtest/gtest.h>

#include <memory>

#include "pc/bios/services.h"
#include "pc/dos/dos.h"
#include "pc/runtime/runtime.h"
#include "programs/capture/dos_call.h"
#include "programs/capture/keyboard_buffer.h"
#include "programs/capture/residency.h"
#include "programs/capture/screen_message.h"
#include "tests/programs_capture/capture_pc.h"

namespace capture::testing {
namespace {

constexpr pc::FarPtr HEAD{0x1A, 0x40};
constexpr pc::FarPtr TAIL{0x1C, 0x40};

struct ResidentSupport : ::testing::Test {
  CapturePc c;
  pc::Cpu& cpu = c.machine().cpu();
  pc::Memory& m = c.machine().memory();

  void set_ring(uint16_t head, uint16_t tail) {
    m.write16(HEAD, head);
    m.write16(TAIL, tail);
  }
  void put_slot(uint16_t offset, uint16_t word) { m.write16(pc::FarPtr{offset, 0x40}, word); }
};

TEST_F(ResidentSupport, take_all_keys_follows_the_ring_across_its_end) {
  set_ring(0x3C, 0x20);
  put_slot(0x3C, 0x1E61);  // 'a', slot 15
  put_slot(0x1E, 0x3062);  // 'b', slot 0
  KeyStrokes keys;
  ASSERT_EQ(take_all_keys(cpu, keys), 2);
  EXPECT_EQ(keys[0].character, 'a');
  EXPECT_EQ(keys[0].scan, 0x1E);
  EXPECT_EQ(keys[1].character, 'b');
  EXPECT_EQ(keys[1].scan, 0x30);
  EXPECT_EQ(m.read16(HEAD), m.read16(TAIL));
}

TEST_F(ResidentSupport, stuff_key_wraps_at_either_end_and_refuses_a_full_buffer) {
  set_ring(0x20, 0x3C);
  EXPECT_EQ(stuff_key(cpu, false, 'x', 0x2D), 0);
  EXPECT_EQ(m.read16(pc::FarPtr{0x3C, 0x40}), 0x2D78);
  EXPECT_EQ(m.read16(TAIL), 0x1E);

  set_ring(0x1E, 0x22);
  EXPECT_EQ(stuff_key(cpu, true, 'y', 0x15), 0);
  EXPECT_EQ(m.read16(HEAD), 0x3C);
  EXPECT_EQ(m.read16(pc::FarPtr{0x3C, 0x40}), 0x1579);

  // 15 keys: one slot stays free, at either end.
  set_ring(0x20, 0x1E);
  EXPECT_EQ(stuff_key(cpu, false, 'z', 0x2C), 1);
  EXPECT_EQ(stuff_key(cpu, true, 'z', 0x2C), 1);
  EXPECT_EQ(m.read16(HEAD), 0x20);
  EXPECT_EQ(m.read16(TAIL), 0x1E);
}

TEST_F(ResidentSupport, write_screen_line_writes_text_screens_only) {
  DisplayAdapter adapter;
  pc::set_video_mode(c.machine(), 3);
  EXPECT_EQ(write_screen_line(c.machine(), adapter, 23, 0, 79, "PIXDUMP", 0x04, 0x00), 7);
  EXPECT_EQ(c.pc.text_row(23).substr(0, 8), "PIXDUMP ");
  EXPECT_EQ(m.read8(pc::FarPtr{uint16_t(pc::cga_text_offset(0, 23) + 1), pc::CGA_SEGMENT}), 0x04);
  EXPECT_EQ(adapter.kind, AdapterKind::Color);
  // Clamped to the row's last cell.
  EXPECT_EQ(write_screen_line(c.machine(), adapter, 30, 78, 200, "abc", 0x07, 0x01), 2);
  EXPECT_EQ(c.pc.text_row(24).substr(78), "ab");

  pc::set_video_mode(c.machine(), 6);
  const auto before = c.video_copy();
  EXPECT_EQ(write_screen_line(c.machine(), adapter, 23, 0, 79, "PIXDUMP", 0x04, 0x00), 0);
  EXPECT_EQ(c.video_copy(), before);
}

TEST_F(ResidentSupport, dos_call_gives_the_error_and_keeps_ds) {
  m.write_string(pc::FarPtr{0x0000, 0x9000}.linear(), "NOFILE.XYZ");
  DosRegisters r;
  r.ax = 0x3D00;
  r.ds = 0x9000;
  r.es = 0x1234;
  EXPECT_EQ(dos_call(cpu, r), 2);  // file not found
  EXPECT_EQ(r.ax, 2);
  EXPECT_EQ(r.ds, 0x9000);
  EXPECT_EQ(r.es, 0x1234);
  EXPECT_EQ(get_indos_address(cpu), c.pc.session().dos().indos_address());
}

TEST_F(ResidentSupport, free_resident_copy_frees_the_environment_first) {
  ASSERT_EQ(c.run("cpixdump").code, 0);
  const uint16_t psp = *c.owner(KEY_VECTOR, KEY_ID);
  const uint16_t environment = m.read16(pc::FarPtr{0x2C, psp});
  // An environment DOS cannot free: the program block stays.
  m.write16(pc::FarPtr{0x2C, psp}, 0x0123);
  EXPECT_EQ(free_resident_copy(cpu, psp), 9);  // invalid memory block
  EXPECT_EQ(c.blocks_owned_by(psp), 2);
  m.write16(pc::FarPtr{0x2C, psp}, environment);
  EXPECT_EQ(free_resident_copy(cpu, psp), 0);
  EXPECT_EQ(c.blocks_owned_by(psp), 0);
  EXPECT_TRUE(c.arena_whole());
}

// A resident program that allocates from its near heap after staying
// resident gets memory inside its block, never memory DOS took back.
TEST_F(ResidentSupport, a_resident_run_time_allocates_only_inside_its_block) {
  pc::FarPtr allocate;
  uint16_t got = 0;
  c.pc.session().dos().register_program("KEEPER", [&](pc::dos::Process& process) {
    auto runtime = std::make_shared<pc::runtime::Runtime>(process.machine().cpu());
    allocate = process.add_native("allocate", [runtime, &got](pc::Cpu&) {
      got = runtime->near_alloc(0x4000);
      return pc::NativeReturn::Retf;
    });
    process.keep_alive(runtime);
    stay_resident(process.machine().cpu(), runtime.get(), 0);
    return 1;
  });
  ASSERT_EQ(c.run("keeper").code, 0);
  // Someone else takes the memory after the block, so it cannot grow.
  DosRegisters take;
  take.ax = 0x4800;
  take.bx = 0xFFFF;
  dos_call(cpu, take);
  take.ax = 0x4800;
  ASSERT_EQ(dos_call(cpu, take), 0);
  cpu.far_call(allocate);
  EXPECT_EQ(got, 0) << "the block cannot grow, so nothing fits";
  EXPECT_TRUE(c.arena_whole());
}

}  // namespace
}  // namespace capture::testing
