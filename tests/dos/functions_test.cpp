// SPDX-License-Identifier: MIT
// Int 21h functions called directly: the smaller ones' main paths and the
// errors DOS gives for bad arguments.

#include <cerrno>

#include "tests/dos/dos_fixture.h"

namespace pc::dos::test {
namespace {

// Calls int 21h with registers set by hand and checks the carry and the registers that come back;
// a second test works the run-time's near and far heaps. The constructor writes FILE.TXT and then
// boots, so each test starts with DOS running and that file on drive C. In the table test every
// case takes the same path: the loop clears registers, `setup` fills in what the call needs,
// `int21` supplies AH, and `check` reads the outcome.
struct Functions : DosFixture {
  Functions() {
    write_file(c_folder / "FILE.TXT", "12345");
    boot();
  }
};

TEST_F(Functions, RegistersInAndOut) {
  struct Case {
    const char* what;
    uint8_t ah;
    std::function<void(Cpu&, Process&)> setup;
    // Tells whether the carry must come back clear, which is not the same as success: free space
    // of a missing drive answers FFFFh in AX with the carry clear.
    bool ok;
    std::function<void(const Registers&)> check;
  };
  // Makes a setup that stores the text in the program's own memory and points DS:DX at it, since
  // DOS can only read emulated memory. AL and CX keep the loop's zeros unless the case sets them.
  const auto name = [](const char* text) {
    return [text](Cpu& c, Process& p) {
      const FarPtr at = put_string(p, text);
      c.regs.ds = at.segment;
      c.regs.dx = at.offset;
    };
  };
  const auto al = [](uint8_t v) { return [v](Cpu& c, Process&) { c.regs.set_al(v); }; };
  const auto expect_ax = [](uint16_t v) { return [v](const Registers& r) { EXPECT_EQ(r.ax, v); }; };
  const auto nothing = [](Cpu&, Process&) {};
  // AL holds the major version and AH the minor one, so 3.30 is 03h and 1Eh (30), together 1E03h.
  const Case cases[] = {
      {"version 3.30", 0x30, nothing, true, expect_ax(0x1E03)},
      {"unknown function", 0x77, nothing, true, [](const Registers& r) { EXPECT_EQ(r.al(), 0); }},
      {"get vector", 0x35, al(0x21), true,
       [this](const Registers& r) { EXPECT_EQ((FarPtr{r.bx, r.es}), machine->cpu().vector(0x21)); }},
      {"set the DTA, read it back", 0x2F,
       [](Cpu& c, Process& p) {
         c.regs.ds = p.psp();
         c.regs.dx = 0x1234;
         // The setup makes a DOS call of its own to set the address; the loop's call with 2Fh then
         // reads it back.
         int21(c, 0x1A);
       },
       true, [](const Registers& r) { EXPECT_EQ(r.bx, 0x1234); }},
      {"open with access code 3", 0x3D,
       [&](Cpu& c, Process& p) {
         name("FILE.TXT")(c, p);
         c.regs.set_al(3);
       },
       false, expect_ax(ERROR_INVALID_ACCESS)},
      {"open a folder-less name", 0x3D, name("C:\\"), false, expect_ax(ERROR_FILE_NOT_FOUND)},
      {"attributes with AL 2", 0x43,
       [&](Cpu& c, Process& p) {
         name("FILE.TXT")(c, p);
         c.regs.set_al(2);
       },
       false, expect_ax(ERROR_INVALID_FUNCTION)},
      {"set the directory attribute", 0x43,
       [&](Cpu& c, Process& p) {
         name("FILE.TXT")(c, p);
         c.regs.set_al(1);
         c.regs.cx = 0x10;
       },
       false, expect_ax(ERROR_ACCESS_DENIED)},
      {"create with the volume attribute", 0x3C,
       [&](Cpu& c, Process& p) {
         name("NEW.TXT")(c, p);
         c.regs.cx = 0x08;
       },
       false, expect_ax(ERROR_ACCESS_DENIED)},
      {"seek with AL 3", 0x42,
       [](Cpu& c, Process&) {
         // Handle 1 is a valid one, so the error can only come from the origin in AL.
         c.regs.bx = 1;
         c.regs.set_al(3);
       },
       false, expect_ax(ERROR_INVALID_FUNCTION)},
      {"write to a bad handle", 0x40, [](Cpu& c, Process&) { c.regs.bx = 200; }, false,
       expect_ax(ERROR_INVALID_HANDLE)},
      {"device information of the console", 0x44,
       [](Cpu& c, Process&) {
         c.regs.ax = 0x4400;
         c.regs.bx = 1;
       },
       true, [](const Registers& r) { EXPECT_EQ(r.dx & 0x80, 0x80) << "a device"; }},
      {"device control 05h", 0x44,
       [](Cpu& c, Process&) {
         c.regs.ax = 0x4405;
         c.regs.bx = 1;
       },
       false, expect_ax(ERROR_INVALID_FUNCTION)},
      {"removable medium of a missing drive", 0x44,
       [](Cpu& c, Process&) {
         c.regs.ax = 0x4408;
         // Drives count from 1 for A here, so 20 is T, which was not set up.
         c.regs.bx = 20;
       },
       false, expect_ax(ERROR_INVALID_DRIVE)},
      {"directory of a missing drive", 0x47,
       [](Cpu& c, Process& p) {
         c.regs.dx = 20;
         c.regs.ds = p.psp();
         // C0h lies in the upper part of the prefix; a path of up to 64 bytes would end at 100h,
         // still inside it.
         c.regs.si = 0xC0;
       },
       false, expect_ax(ERROR_INVALID_DRIVE)},
      {"free space of a missing drive", 0x36, [](Cpu& c, Process&) { c.regs.dx = 20; }, true,
       expect_ax(0xFFFF)},
      {"exec with AL 1", 0x4B, al(1), false, expect_ax(ERROR_INVALID_FUNCTION)},
      {"exec of an unknown program", 0x4B,
       [&](Cpu& c, Process& p) {
         name("NOSUCH.EXE")(c, p);
         c.regs.set_al(0);
       },
       false, expect_ax(ERROR_FILE_NOT_FOUND)},
      {"free a block that is none", 0x49, [](Cpu& c, Process&) { c.regs.es = 0x1234; }, false,
       expect_ax(ERROR_INVALID_BLOCK)},
      {"allocate more than there is", 0x48, [](Cpu& c, Process&) { c.regs.bx = 0xFFFF; }, false,
       expect_ax(ERROR_NOT_ENOUGH_MEMORY)},
      {"current PSP", 0x62, nothing, true,
       [this](const Registers& r) { EXPECT_EQ(r.bx, dos->current_psp()); }},
  };
  run_program([&](Process& p) {
    Cpu& cpu = p.machine().cpu();
    for (const Case& c : cases) {
      // Clearing comes before `setup`, so no case sees what the last one left in these registers,
      // and a function that does not touch the carry is not blamed for an old one.
      cpu.regs.ax = cpu.regs.bx = cpu.regs.cx = cpu.regs.dx = 0;
      cpu.regs.set_carry(false);
      c.setup(cpu, p);
      EXPECT_EQ(int21(cpu, c.ah), c.ok) << c.what;
      c.check(cpu.regs);
    }
  });
}

TEST_F(Functions, RuntimeHeapsReuseAndGiveBackMemory) {
  run_program([](Process& p) {
    runtime::Runtime rt(p.machine().cpu());
    const uint16_t end = rt.near_heap_end();
    const uint16_t a = rt.near_alloc(100);
    const uint16_t b = rt.near_alloc(100);
    EXPECT_GE(a, PROGRAM_HEAP_OFFSET);
    // The blocks lie 100 bytes apart, with no header or rounding between them.
    EXPECT_EQ(b, a + 100);
    rt.near_free(a);
    EXPECT_EQ(rt.near_alloc(50), a) << "a freed block is used again";
    rt.near_free(b);
    rt.near_free(a);
    // Freeing the upper block alone is not enough: the lower one must go too before the end is
    // back where it began.
    EXPECT_EQ(rt.near_heap_end(), end) << "freeing the top lowers the heap's end";
    // The second size tests overflow: FFFFh added to a non-zero 16-bit offset wraps to one less
    // than that offset, which must not pass for room.
    for (const uint16_t too_big : {uint16_t(0xF000), uint16_t(0xFFFF)}) {
      EXPECT_EQ(rt.near_alloc(too_big), 0) << too_big;
      EXPECT_EQ(rt.error_number(), ENOMEM) << too_big;
    }

    // More than 64 KB, so the block spans segments and has to start at offset 0.
    const FarPtr page = rt.far_alloc(83520);
    ASSERT_FALSE(page.is_null());
    EXPECT_EQ(page.offset, 0);
    EXPECT_EQ(rt.far_resize(page, 100), 0);
    // 9FFFFh is one byte short of 640 KB, more than can be free while a program is loaded.
    EXPECT_TRUE(rt.far_alloc(0x9FFFF).is_null());
    EXPECT_EQ(rt.error_number(), ENOMEM);
    EXPECT_EQ(rt.far_free(page), 0);
  });
}

}  // namespace
}  // namespace pc::dos::test
