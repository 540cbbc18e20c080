// SPDX-License-Identifier: MIT
// cpixdump's command line, installation, the refusal of a second copy and
// the removal of the resident copy.
#include <gtest/gtest.h>

#include "pc/dos/dos.h"
#include "programs/capture/cpixdump.h"
#include "tests/programs_capture/capture_pc.h"

namespace capture::testing {
namespace {

constexpr const char* NOT_FOUND = "Previous copy of PIXDUMP not found -- aborting.\n";

TEST(cpixdump_command_line, anything_but_remove_options_prints_the_usage) {
  for (const char* args : {"-rx", "r", "-", "-r x", "/r"}) {
    SCOPED_TRACE(args);
    CapturePc c;
    const auto before = c.vectors();
    const Ran ran = c.run(std::string("cpixdump ") + args);
    EXPECT_EQ(ran.code, EXIT_USAGE);
    EXPECT_EQ(ran.output, "usage:  cpixdump [-r]\n");
    EXPECT_EQ(c.vectors(), before);
  }
}

TEST(cpixdump_command_line, remove_options_in_either_case_and_repeated) {
  for (const char* args : {"-r", "-R", "-r -r", "-R -r"}) {
    SCOPED_TRACE(args);
    CapturePc c;
    const Ran ran = c.run(std::string("cpixdump ") + args);
    EXPECT_EQ(ran.code, EXIT_OK);
    EXPECT_EQ(ran.output, NOT_FOUND);
  }
}

TEST(cpixdump_install, hooks_three_vectors_prints_the_banner_and_stays_resident) {
  CapturePc c;
  const auto before = c.vectors();
  const Ran ran = c.run("cpixdump");
  EXPECT_EQ(ran.code, 0);
  EXPECT_NE(ran.output.find("PIXDUMP  CGA Ver 1.4"), std::string::npos) << ran.output;
  EXPECT_NE(ran.output.find("\nThe program will copy graphic displays to disk.\n"
                            "I/O errors are NOT written to the screen and\n"
                            "the default directory is always used.  Make sure \n"
                            "there is space available (16384 bytes per file.)\n"),
            std::string::npos)
      << ran.output;
  const auto psp = c.owner(KEY_VECTOR, KEY_ID);
  ASSERT_TRUE(psp);
  EXPECT_EQ(c.owner(TICK_VECTOR, TICK_ID), psp);
  EXPECT_EQ(c.owner(IDLE_VECTOR, IDLE_ID), psp);
  // DOS took int 23h back when the program went resident.
  EXPECT_EQ(c.vector(0x23), before.ctrl_c);
  // The program block and its environment stay; the program block was cut
  // to the end of its heap.
  EXPECT_EQ(c.blocks_owned_by(*psp), 2);
  EXPECT_TRUE(c.arena_whole());
  for (const auto& b : c.arena()) {
    if (b.segment == *psp) {
      EXPECT_LT(b.paragraphs, 0x1000);
    }
  }
}

TEST(cpixdump_install, a_second_start_finds_the_copy_and_leaves_it) {
  CapturePc c;
  ASSERT_EQ(c.run("cpixdump").code, 0);
  const auto resident = c.vectors();
  const auto blocks = c.used_blocks();
  const Ran ran = c.run("cpixdump");
  EXPECT_EQ(ran.code, EXIT_OK);
  EXPECT_EQ(ran.output, "Previous copy of PIXDUMP detected -- aborting.\n");
  EXPECT_EQ(c.vectors(), resident);
  EXPECT_EQ(c.used_blocks(), blocks);
}

TEST(cpixdump_remove, puts_the_vectors_back_and_frees_both_blocks) {
  CapturePc c;
  const auto before = c.vectors();
  const auto blocks_before = c.used_blocks();
  ASSERT_EQ(c.run("cpixdump").code, 0);
  const uint16_t psp = *c.owner(KEY_VECTOR, KEY_ID);
  const Ran ran = c.run("cpixdump -R");
  EXPECT_EQ(ran.code, EXIT_OK);
  EXPECT_EQ(ran.output, "Previous copy of PIXDUMP detected and successfully removed.\n");
  EXPECT_EQ(c.vectors(), before);
  EXPECT_EQ(c.blocks_owned_by(psp), 0);
  EXPECT_TRUE(c.arena_whole());
  EXPECT_EQ(c.used_blocks(), blocks_before);
  EXPECT_EQ(c.run("cpixdump -r").output, NOT_FOUND);
  // The PC runs on: a tick and a key go through the vectors put back.
  EXPECT_EQ(c.run("cpixdump").code, 0);
}

// DOS refuses to free the copy (its environment segment was overwritten):
// the vectors are already back, the program block stays, and the answer
// is 105.
TEST(cpixdump_remove, a_copy_dos_cannot_free_answers_105_with_the_vectors_back) {
  CapturePc c;
  const auto before = c.vectors();
  ASSERT_EQ(c.run("cpixdump").code, 0);
  const uint16_t psp = *c.owner(KEY_VECTOR, KEY_ID);
  c.machine().memory().write16(pc::FarPtr{0x2C, psp}, 0x0123);
  const Ran ran = c.run("cpixdump -r");
  EXPECT_EQ(ran.code, EXIT_CANNOT_REMOVE);
  EXPECT_EQ(ran.output,
            "Previous copy of PIXDUMP detected but it can't be removed -- aborting.\n");
  EXPECT_EQ(c.vectors(), before);
  EXPECT_EQ(c.blocks_owned_by(psp), 2);
}

// Too little memory for the private stacks: 100, and nothing hooked.
TEST(cpixdump_install, no_memory_for_the_stacks_ends_with_100) {
  CapturePc c;
  const auto before = c.vectors();
  // Leave room for the prompt (its block grows to 16 KiB) and the program
  // to start, not for 22500 bytes of stacks.
  pc::Cpu& cpu = c.machine().cpu();
  cpu.regs.ax = 0x4800;
  cpu.regs.bx = 0xFFFF;
  cpu.int_call(0x21);
  cpu.regs.bx = uint16_t(cpu.regs.bx - 0x400 - pc::dos::PROGRAM_PARAGRAPHS - 0x120);
  cpu.regs.ax = 0x4800;
  cpu.int_call(0x21);
  ASSERT_FALSE(cpu.regs.carry());
  const Ran ran = c.run("cpixdump");
  EXPECT_EQ(ran.code, EXIT_NO_STACK);
  EXPECT_EQ(ran.output, "");
  EXPECT_EQ(c.vectors(), before);
}

// Another resident program hooks the keyboard after cpixdump: the copy can
// no longer be found, and a plain start installs a second one. When the
// three handlers found then belong to different copies, -r changes nothing.
TEST(cpixdump_remove, a_copy_hidden_behind_another_hook_is_not_found) {
  CapturePc c;
  ASSERT_EQ(c.run("cpixdump").code, 0);
  const uint16_t first = *c.owner(KEY_VECTOR, KEY_ID);
  pc::Cpu& cpu = c.machine().cpu();
  const pc::FarPtr chained = cpu.vector(KEY_VECTOR);
  const pc::FarPtr other = c.machine().add_rom_routine("another keyboard hook", [](pc::Cpu& k) {
    k.int_call_raw(0x60);  // on to the handler it replaced
    return pc::NativeReturn::Iret;
  });
  cpu.set_vector(0x60, chained);
  cpu.set_vector(KEY_VECTOR, other);

  EXPECT_EQ(c.run("cpixdump -r").output, NOT_FOUND);
  const Ran second = c.run("cpixdump");
  EXPECT_EQ(second.code, 0);
  EXPECT_NE(second.output.find("CGA Ver 1.4"), std::string::npos);
  const uint16_t copy = *c.owner(KEY_VECTOR, KEY_ID);
  EXPECT_NE(copy, first);
  EXPECT_EQ(c.blocks_owned_by(first), 2);

  // The timer handed back to the first copy's handler by someone else.
  pc::FarPtr previous;
  uint16_t owner = 0;
  isr::find_isr(cpu, TICK_VECTOR, TICK_ID, previous, owner);
  cpu.set_vector(TICK_VECTOR, previous);
  const auto hooked = c.vectors();
  const Ran refused = c.run("cpixdump -r");
  EXPECT_EQ(refused.code, EXIT_CANNOT_REMOVE);
  EXPECT_EQ(refused.output,
            "Previous copy of PIXDUMP detected but it can't be removed -- aborting.\n");
  EXPECT_EQ(c.vectors(), hooked);
  EXPECT_EQ(c.blocks_owned_by(copy), 2);
}

}  // namespace
}  // namespace capture::testing
