// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "pc/dos/dos.h"
#include "programs/core/buffers.h"
#include "programs/files/critical_error.h"
#include "programs/text/text_settings.h"
#include "tests/programs_core/booted/vellomatic_pc.h"

namespace vellomatic {
namespace {

using testing::VellomaticPc;

// Opens A:\PAGE.PAG from the program's context, as its disk commands do,
// and answers whether DOS reported the failure.
bool open_fails_on_drive_a(pc::Cpu& cpu) {
  const pc::FarPtr name = buffers.work_buffer;
  cpu.memory().write_string(name.linear(), "A:\\PAGE.PAG");
  const pc::Registers saved = cpu.regs;
  cpu.regs.ax = 0x3D00;
  cpu.regs.ds = name.segment;
  cpu.regs.dx = name.offset;
  cpu.int_call(0x21);
  const bool failed = cpu.regs.carry();
  cpu.regs = saved;
  return failed;
}

host::testing::BootOptions with_empty_drive_a() {
  host::testing::BootOptions options;
  pc::dos::DriveConfig a;
  a.letter = 'A';
  a.state = pc::dos::DriveState::NotReady;
  options.drives.push_back(a);
  return options;
}

// A disk access to a drive without a disk shows the critical-error box,
// waits for ENTER (other keys are ignored), answers Ignore, which DOS turns
// into a failure of the call, and sets the flag. The box then gives back
// exactly what it covered, here the text typed with no menu box open, and
// typing goes on where it was, in its font.
TEST(critical_error, BoxShowsUntilEnterAndGivesBackWhatItCovered) {
  VellomaticPc v(with_empty_drive_a());
  bool failed = false;
  std::vector<uint8_t> typed;
  int16_t x = 0, y = 0;
  v.start().key("Down Down Down").type("Typed before the error").then([&] {
    EXPECT_EQ(critical_error_flag, 0);
    gk_hide_cursor();
    typed = v.window_lines(0, WINDOW_ROWS);
    gk_show_cursor();
    x = text_x;
    y = text_y;
    failed = open_fails_on_drive_a(v.pc.machine().cpu());
  });
  v.key("Esc").then([&] {
    EXPECT_TRUE(v.shows(29, 4, "!! CRITICAL ERROR !!"));
    EXPECT_TRUE(v.shows(18, 6, "Typical causes would be an open drive door"));
    EXPECT_TRUE(v.shows(18, 7, "or attempting to write to a protected disk."));
    EXPECT_TRUE(v.shows(29, 9, "Key ENTER to resume"));
  });
  v.key("Space Enter").then([&] {
    EXPECT_TRUE(failed) << "Ignore where it is not allowed fails the call";
    EXPECT_EQ(critical_error_flag, 99);
    gk_hide_cursor();
    EXPECT_EQ(v.window_lines(0, WINDOW_ROWS), typed) << "the typed text is back, nothing else";
    gk_show_cursor();
    EXPECT_EQ(text_x, x);
    EXPECT_EQ(text_y, y);
  });
  v.type("!").then([&] { EXPECT_GT(text_x, x) << "typing goes on from the cursor"; });
  v.finish().run_to_exit();
}

// A critical error while the file box is up: the box is taken down first,
// so the critical box stands alone over the typed page, and after ENTER the
// command ends and the page shows again.
TEST(critical_error, AnOpenFileBoxIsTakenDownFirst) {
  VellomaticPc v;
  std::vector<uint8_t> typed;
  v.start().type("Typed before the error").then([&] {
    gk_hide_cursor();
    typed = v.window_lines(0, WINDOW_ROWS);
    gk_show_cursor();
    v.pc.session().dos().set_drive_state('C', pc::dos::DriveState::NotReady);
  });
  v.key("Shift+F6").then([&] {
    EXPECT_TRUE(v.shows(29, 4, "!! CRITICAL ERROR !!"));
    const int below = CRITICAL_BOX_BOTTOM + 1;
    EXPECT_EQ(v.window_lines(below, WINDOW_ROWS - below), std::vector<uint8_t>(typed.begin() + below * 80, typed.end()))
        << "no file box around the critical box";
    v.pc.session().dos().set_drive_state('C', pc::dos::DriveState::Ready);
  });
  v.key("Enter").then([&] {
    EXPECT_EQ(critical_error_flag, 99);
    gk_hide_cursor();
    EXPECT_EQ(v.window_lines(0, WINDOW_ROWS), typed);
    gk_show_cursor();
  });
  v.finish().run_to_exit();
}

// A drive without a disk as the current drive: the first default font's
// load meets it before any font is loaded, and the box is still readable.
TEST(critical_error, BoxIsReadableBeforeTheFontsAreLoaded) {
  VellomaticPc v(with_empty_drive_a());
  v.pc.session().dos().register_program("FROMA", [](pc::dos::Process& process) {
    pc::Cpu& cpu = process.machine().cpu();
    cpu.regs.set_ah(0x0E);
    cpu.regs.set_dl(0);
    cpu.int_call(0x21);
    return vellomatic_main(process);
  });
  int boxes = 0;
  v.then([&] {
    ++boxes;
    EXPECT_TRUE(v.shows(29, 4, "!! CRITICAL ERROR !!"));
    EXPECT_TRUE(v.shows(29, 9, "Key ENTER to resume"));
  });
  v.key("Enter");
  v.pc.run("froma");
  EXPECT_EQ(boxes, 1);
}

}  // namespace
}  // namespace vellomatic
