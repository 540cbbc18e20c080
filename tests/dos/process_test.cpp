// SPDX-License-Identifier: MIT
// Exec, the program prefix and environment, exit codes, the vectors and
// memory given back at the end, and programs that stay resident.

#include "tests/dos/dos_fixture.h"

namespace pc::dos::test {
namespace {

// The constructor boots DOS, and the tests then run programs, as lambdas or registered under a
// name, and check what their end leaves behind: exit code, interrupt vectors, free memory.
// `largest_free` measures by running a program too, so its figure leaves out the memory that
// program takes and is only good for comparing with another call. Native handlers and state belong
// to the program that made them and go when its memory does, which the resident program puts off.
struct Processes : DosFixture {
  Processes() { boot(); }

  // The largest block DOS could give now, in paragraphs.
  uint16_t largest_free() {
    uint16_t largest = 0;
    run_program([&](Process& p) {
      Cpu& cpu = p.machine().cpu();
      // No machine has FFFFh paragraphs free, so the call must fail, and on failure 48h leaves the
      // size of the largest block in BX.
      cpu.regs.bx = 0xFFFF;
      EXPECT_FALSE(int21(cpu, 0x48));
      largest = cpu.regs.bx;
      return 0;
    });
    return largest;
  }
  // Overwrites AL, DS and DX, so a caller has to load these for its own call afterwards.
  static void set_vector(Cpu& cpu, uint8_t n, FarPtr at) {
    cpu.regs.set_al(n);
    cpu.regs.ds = at.segment;
    cpu.regs.dx = at.offset;
    int21(cpu, 0x25);
  }
};

TEST_F(Processes, ExitCodesReachTheCaller) {
  struct Case {
    const char* how;
    std::function<int(Process&)> main;
    int code;
  } cases[] = {
      {"return from main", [](Process&) { return 7; }, 7},
      {"function 4Ch", [](Process& p) {
         p.machine().cpu().regs.set_al(9);
         int21(p.machine().cpu(), 0x4C);
         // Reached only if the call came back, which ending a program must not do.
         ADD_FAILURE() << "4Ch returned";
         return 0;
       }, 9},
      {"int 20h", [](Process& p) {
         // Int 20h carries no code, so the caller gets 0 and not the 5 returned below.
         p.machine().cpu().int_call(0x20);
         ADD_FAILURE() << "int 20h returned";
         return 5;
       }, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(run_program(c.main), c.code) << c.how;
}

TEST_F(Processes, PrefixEnvironmentAndTail) {
  run_program([&](Process& p) {
    // The vectors at exec (the prompt's own handlers), which the program
    // has not changed.
    const FarPtr vector23 = p.machine().cpu().vector(0x23);
    const FarPtr vector24 = p.machine().cpu().vector(0x24);
    const Memory& m = p.machine().memory();
    const uint32_t psp = uint32_t(p.psp()) << 4;
    // The bytes are CD 20; read as a little-endian word they give 20CDh.
    EXPECT_EQ(m.read16(psp), 0x20CD) << "INT 20h at 0";
    EXPECT_EQ(m.read16(psp + PSP_TOP_OF_MEMORY), p.psp() + PROGRAM_PARAGRAPHS);
    EXPECT_EQ(m.read_far(psp + PSP_SAVED_22), p.machine().cpu().vector(0x22));
    EXPECT_EQ(m.read_far(psp + PSP_SAVED_23), vector23);
    EXPECT_EQ(m.read_far(psp + PSP_SAVED_24), vector24);
    // The count covers the leading blank but not the closing CR: 1 + 2 + 2 + 6 + 1 + 1 = 13. The
    // next line reads 14 to include the CR.
    EXPECT_EQ(m.read8(psp + PSP_COMMAND_TAIL), 13);
    EXPECT_EQ(m.read_string(psp + PSP_COMMAND_TAIL + 1, 14), " -r  second\t3\r");
    EXPECT_EQ(p.args(), (std::vector<std::string>{"-r", "second", "3"}));
    EXPECT_EQ(p.machine().cpu().regs.ss, p.psp()) << "the stack is in the program's block";
    // The environment: the variables, an empty string, a count of 1 and
    // the program's path.
    const uint16_t env = m.read16(psp + PSP_ENVIRONMENT);
    EXPECT_EQ(env, p.environment());
    const uint32_t e = uint32_t(env) << 4;
    EXPECT_EQ(m.read_string(e, 64), "COMSPEC=C:\\COMMAND.COM");
    // The scan stops on the zero that ends the last variable, with the empty string's zero behind
    // it. The count is therefore at +2 and the path at +4.
    uint32_t at = e;
    while (m.read8(at) || m.read8(at + 1)) ++at;
    EXPECT_EQ(m.read16(at + 2), 1);
    EXPECT_EQ(m.read_string(at + 4, 64), "C:\\T.EXE");
    // Both blocks belong to the program.
    EXPECT_EQ(m.read16(((uint32_t(env) - 1) << 4) + 1), p.psp());
    // A block's header is the paragraph just below it, with the owner's PSP in the word at offset
    // 1.
    EXPECT_EQ(m.read16(((uint32_t(p.psp()) - 1) << 4) + 1), p.psp());
    return 0;
  }, " -r  second\t3");
}

TEST_F(Processes, EndRestoresVectorsAndFreesEveryBlock) {
  const uint16_t free_before = largest_free();
  const FarPtr before23 = machine->cpu().vector(0x23);
  const FarPtr before24 = machine->cpu().vector(0x24);
  run_program([&](Process& p) {
    Cpu& cpu = p.machine().cpu();
    const FarPtr h = p.add_native("handler", [](Cpu&) { return NativeReturn::Iret; });
    set_vector(cpu, 0x23, h);
    set_vector(cpu, 0x24, h);
    runtime::Runtime rt(cpu);
    // Neither this block nor the near one is freed by the program, so giving them back is left to
    // its end.
    EXPECT_FALSE(rt.far_alloc(70000).is_null());
    EXPECT_NE(rt.near_alloc(20000), 0) << "grows the program's block";
    return 0;
  });
  EXPECT_EQ(machine->cpu().vector(0x23), before23);
  EXPECT_EQ(machine->cpu().vector(0x24), before24);
  EXPECT_EQ(largest_free(), free_before);
}

TEST_F(Processes, NestedExecGivesTheChildsReturnCodeOnce) {
  // The child returns 42 only if exactly one argument arrived, so the code also proves that the
  // tail was passed on.
  dos->register_program("CHILD", [](Process& p) { return p.args().size() == 1 ? 42 : 1; });
  std::vector<uint16_t> codes;
  run_program([&](Process& p) {
    Cpu& cpu = p.machine().cpu();
    Memory& m = p.machine().memory();
    const FarPtr name = put_string(p, "C:\\CHILD.COM", 0xC0);
    // The leading byte is the length of " one", 4, without the CR.
    const FarPtr tail = put_string(p, "\x04 one\r", 0xE0);
    // Name, tail and block share the upper part of the prefix at C0h, E0h and F0h; the 14 bytes of
    // the block end at FEh, inside its 256.
    const FarPtr block{0xF0, p.psp()};
    // A zero environment word gives the child a copy of the parent's; only the tail pointer at
    // offset 2 is filled in.
    m.fill(block.linear(), 14, 0);
    m.write_far(block.plus(2), tail);
    cpu.regs.ax = 0x4B00;
    cpu.regs.ds = name.segment;
    cpu.regs.dx = name.offset;
    cpu.regs.es = block.segment;
    cpu.regs.bx = block.offset;
    EXPECT_TRUE(int21(cpu, 0x4B));
    EXPECT_EQ(dos->current_psp(), p.psp()) << "back in the parent";
    // Reading the code clears it, so the first call gives 42 and the second 0.
    for (int i = 0; i < 2; ++i) {
      int21(cpu, 0x4D);
      codes.push_back(cpu.regs.ax);
    }
    return 0;
  });
  EXPECT_EQ(codes, (std::vector<uint16_t>{42, 0}));
}

TEST_F(Processes, UnknownProgramIsReportedWithCodeOne) {
  EXPECT_EQ(dos->run("NOSUCH /x"), 1);
  EXPECT_NE(screen.find("Bad command or file name"), std::string::npos);
}

// A resident program's handler keeps running after it returned; a second
// program frees its memory (environment first, then the program block),
// after which the stale vector is a machine fault, not a host crash.
TEST_F(Processes, ResidentProgramRunsUntilItsMemoryIsFreed) {
  uint16_t resident_psp = 0;
  std::weak_ptr<int> state;
  dos->register_program("RES", [&](Process& p) {
    auto counter = std::make_shared<int>(0);
    // A weak pointer watches the counter without keeping it alive, so it shows later when the
    // program's state is released.
    state = counter;
    p.keep_alive(counter);
    // The handler holds a bare pointer, which stays good only because `keep_alive` owns the
    // counter after this function has ended.
    const FarPtr h = p.add_native("handler", [c = counter.get()](Cpu&) {
      ++*c;
      return NativeReturn::Iret;
    });
    Cpu& cpu = p.machine().cpu();
    set_vector(cpu, 0x60, h);
    resident_psp = p.psp();
    // Set after `set_vector`, which left 60h in AL; AL is the exit code here and must be 0.
    cpu.regs.ax = 0x3100;
    cpu.regs.dx = PROGRAM_PARAGRAPHS;
    int21(cpu, 0x31);
    ADD_FAILURE() << "31h returned";
    return 1;
  });
  EXPECT_EQ(dos->run("RES"), 0);
  machine->cpu().int_call(0x60);
  machine->cpu().int_call(0x60);
  ASSERT_FALSE(state.expired());
  EXPECT_EQ(*state.lock(), 2);

  std::vector<uint16_t> errors;
  run_program([&](Process& p) {
    Cpu& cpu = p.machine().cpu();
    // The environment's segment is read from the prefix before either block is freed.
    const uint16_t env = p.machine().memory().read16((uint32_t(resident_psp) << 4) + PSP_ENVIRONMENT);
    for (const uint16_t block : {env, resident_psp}) {
      cpu.regs.es = block;
      errors.push_back(int21(cpu, 0x49) ? 0 : cpu.regs.ax);
    }
    return 0;
  });
  EXPECT_EQ(errors, (std::vector<uint16_t>{0, 0}));
  EXPECT_TRUE(state.expired()) << "the program's native state is released";
  // Freeing memory does not reset vector 60h, so the call still goes to the old address and must
  // be caught there.
  EXPECT_THROW(machine->cpu().int_call(0x60), MachineFault);
}

TEST_F(Processes, HostExceptionsStillEndTheProgram) {
  const uint16_t free_before = largest_free();
  // The exception has to pass through DOS to the host caller, and the program's memory must be
  // given back on the way. The lambda names its return type because it has no return statement to
  // deduce int from.
  EXPECT_THROW(run_program([](Process&) -> int { throw std::runtime_error("bug"); }),
               std::runtime_error);
  EXPECT_EQ(largest_free(), free_before);
  EXPECT_EQ(run_program([](Process&) { return 3; }), 3) << "DOS goes on";
}

}  // namespace
}  // namespace pc::dos::test
