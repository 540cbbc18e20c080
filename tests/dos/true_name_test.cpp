// SPDX-License-Identifier: MIT
// 60h: the full name of a path, however it was typed.

#include "tests/dos/dos_fixture.h"

namespace pc::dos::test {
namespace {

// Asks DOS function 60h for the full name of each path in a table, on a PC booted over a folder
// with two files. The test first makes WORK the current directory through function 3Bh, then
// passes each path at DS:SI and a buffer at ES:DI. That order matters, since the relative cases
// get their WORK from the first call.
struct TrueName : DosFixture {
  TrueName() {
    write_file(c_folder / "notes.txt", "x");
    write_file(c_folder / "WORK" / "PAGE.PAG", "x");
    boot();
  }
};

TEST_F(TrueName, GivesDriveDirectoriesAndTheEightThreeName) {
  const struct {
    const char* path;
    const char* expected;  // none: error 3
  } cases[] = {
      {"page.pag", "C:\\WORK\\PAGE.PAG"}, {".\\PAGE.PAG", "C:\\WORK\\PAGE.PAG"},
      {"..\\notes.txt", "C:\\NOTES.TXT"}, {"C:\\WORK\\..\\NOTES.TXT", "C:\\NOTES.TXT"},
      {"C:new.doc", "C:\\WORK\\NEW.DOC"}, {"\\", "C:\\"},
      {".", "C:\\WORK"},                  {"CON", "C:/CON"},
      {"prn.txt", "C:/PRN"},              {"NOWHERE\\X.TXT", nullptr},
  };
  run_program([&](Process& p) {
    Cpu& cpu = p.machine().cpu();
    runtime::Runtime rt(cpu);
    const FarPtr out = rt.far_alloc(128);
    put_string(p, "WORK");
    cpu.regs.ds = p.psp();
    cpu.regs.dx = 0xC0;
    ASSERT_TRUE(int21(cpu, 0x3B));
    for (const auto& c : cases) {
      put_string(p, c.path);
      cpu.regs.ds = p.psp();
      cpu.regs.si = 0xC0;
      cpu.regs.es = out.segment;
      cpu.regs.di = out.offset;
      const bool ok = int21(cpu, 0x60);
      // The directory NOWHERE was not made, so the call must fail with its code in AX, and the
      // buffer is not looked at.
      if (!c.expected) {
        EXPECT_FALSE(ok) << c.path;
        EXPECT_EQ(cpu.regs.ax, ERROR_PATH_NOT_FOUND) << c.path;
        continue;
      }
      ASSERT_TRUE(ok) << c.path;
      EXPECT_EQ(p.machine().memory().read_string(out.linear(), 128), c.expected)
          << c.path;
    }
  });
}

}  // namespace
}  // namespace pc::dos::test
