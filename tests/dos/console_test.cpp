// SPDX-License-Identifier: MIT
// Console functions through the BIOS vectors, InDOS, the idle interrupt
// while DOS waits for a line, and Ctrl-C.

#include "tests/dos/dos_fixture.h"

namespace pc::dos::test {
namespace {

struct Console : DosFixture {
  Console() { boot(); }
};

// While 0Ah waits for keys DOS issues int 28h, inside the call (InDOS 1);
// the handler here types the line, as a resident program could.
TEST_F(Console, BufferedInputIssuesIdleInterruptInsideDos) {
  std::vector<uint8_t> indos_seen;
  uint8_t indos_outside = 0xFF;
  std::string line;
  run_program([&](Process& p) {
    Cpu& cpu = p.machine().cpu();
    Memory& m = p.machine().memory();
    const FarPtr idle = p.add_native("idle", [&](Cpu&) {
      indos_seen.push_back(m.read8(dos->indos_address()));
      if (indos_seen.size() == 3) type_keys("dir\b\bOS\r");
      return NativeReturn::Iret;
    });
    cpu.regs.ax = 0x2528;
    cpu.regs.ds = idle.segment;
    cpu.regs.dx = idle.offset;
    int21(cpu, 0x25);
    int21(cpu, 0x34);
    const FarPtr indos{cpu.regs.bx, cpu.regs.es};
    EXPECT_EQ(indos, dos->indos_address());
    indos_outside = m.read8(indos);
    const FarPtr buffer{0x90, p.psp()};
    m.write8(buffer, 20);
    cpu.regs.ds = buffer.segment;
    cpu.regs.dx = buffer.offset;
    int21(cpu, 0x0A);
    line = m.read_string(buffer.plus(2).linear(), m.read8(buffer.plus(1)));
    EXPECT_EQ(m.read8(buffer.plus(2 + int32_t(line.size()))), '\r');
  });
  EXPECT_EQ(indos_outside, 0);
  ASSERT_GE(indos_seen.size(), 3u);
  for (uint8_t v : indos_seen) EXPECT_EQ(v, 1);
  EXPECT_EQ(line, "dOS");
  EXPECT_EQ(screen, "dir\b \b\b \bOS\r") << "the echo of the editing";
}

TEST_F(Console, LineInputKeepsToTheBufferSize) {
  std::string line;
  type_keys("abcdef\r");
  run_program([&](Process& p) {
    Memory& m = p.machine().memory();
    const FarPtr buffer{0x90, p.psp()};
    m.write8(buffer, 4);  // three characters and the CR
    Cpu& cpu = p.machine().cpu();
    cpu.regs.ds = buffer.segment;
    cpu.regs.dx = buffer.offset;
    int21(cpu, 0x0A);
    line = m.read_string(buffer.plus(2).linear(), m.read8(buffer.plus(1)));
  });
  EXPECT_EQ(line, "abc");
  EXPECT_NE(screen.find("abc\a\a\a\r"), std::string::npos) << "refused keys beep";
}

TEST_F(Console, DirectInputDoesNotWaitAndSplitsExtendedKeys) {
  keys = {0x3B00, 0x1E61};  // F1, then 'a'
  std::vector<std::pair<bool, uint8_t>> got;
  run_program([&](Process& p) {
    Cpu& cpu = p.machine().cpu();
    for (int i = 0; i < 4; ++i) {
      cpu.regs.dx = 0x00FF;
      int21(cpu, 0x06);
      got.push_back({cpu.regs.flag(FLAG_ZERO), cpu.regs.al()});
    }
  });
  const std::vector<std::pair<bool, uint8_t>> expected = {
      {false, 0x00}, {false, 0x3B}, {false, 'a'}, {true, 0x00}};
  EXPECT_EQ(got, expected);
}

// A busy program's look for a key: however often it finds none, the PC
// does not idle.
TEST_F(Console, DirectInputMissesNeverIdle) {
  uint64_t idles = 0;
  run_program([&](Process& p) {
    Cpu& cpu = p.machine().cpu();
    const uint64_t before = p.machine().idle_count();
    for (int i = 0; i < 100; ++i) {
      cpu.regs.dx = 0x00FF;
      int21(cpu, 0x06);
    }
    idles = p.machine().idle_count() - before;
  });
  EXPECT_EQ(idles, 0u);
}

TEST_F(Console, OutputFunctionsGoThroughTeletype) {
  run_program([&](Process& p) {
    Cpu& cpu = p.machine().cpu();
    cpu.regs.dx = 'A';
    int21(cpu, 0x02);
    cpu.regs.dx = 'B';
    int21(cpu, 0x06);
    const FarPtr text = put_string(p, "cd$ignored");
    cpu.regs.ds = text.segment;
    cpu.regs.dx = text.offset;
    int21(cpu, 0x09);
  });
  EXPECT_EQ(screen, "ABcd");
  EXPECT_EQ(echo, screen);
}

// Ctrl-C read by a console function: "^C" and int 23h. DOS's own handler
// ends the program; a handler that returns by IRET gets the call again.
TEST_F(Console, CtrlCEndsTheProgramOrRestartsTheCall) {
  struct Case {
    bool own_handler;
    bool reached;
  } cases[] = {{false, false}, {true, true}};
  for (const Case& c : cases) {
    keys = {0x2E03, 0x1E61};
    screen.clear();
    bool reached = false;
    uint8_t read = 0;
    int handler_calls = 0;
    run_program([&](Process& p) {
      Cpu& cpu = p.machine().cpu();
      if (c.own_handler) {
        const FarPtr h = p.add_native("break", [&](Cpu&) {
          ++handler_calls;
          return NativeReturn::Iret;
        });
        cpu.regs.ax = 0x2523;
        cpu.regs.ds = h.segment;
        cpu.regs.dx = h.offset;
        int21(cpu, 0x25);
      }
      int21(cpu, 0x01);
      read = cpu.regs.al();
      reached = true;
    });
    EXPECT_EQ(reached, c.reached) << c.own_handler;
    EXPECT_EQ(screen.substr(0, 4), "^C\r\n");
    if (c.own_handler) {
      EXPECT_EQ(handler_calls, 1);
      EXPECT_EQ(read, 'a') << "the call ran again and read the next key";
    }
  }
}

}  // namespace
}  // namespace pc::dos::test
