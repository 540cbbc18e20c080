#include <gtest/gtest.h>

#include "pc/dos/dos.h"
#include "programs/core/buffers.h"
#include "programs/files/critical_error.h"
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

// A disk access to a drive without a disk shows the critical-error box,
// waits for ENTER (other keys are ignored), answers Ignore, which DOS turns
// into a failure of the call, and leaves the box on the screen with the flag
// set until the caller redraws.
TEST(critical_error, NotReadyDriveShowsTheBoxUntilEnter) {
  host::testing::BootOptions options;
  pc::dos::DriveConfig a;
  a.letter = 'A';
  a.state = pc::dos::DriveState::NotReady;
  options.drives.push_back(a);
  VellomaticPc v(options);
  bool failed = false;
  v.start().then([&] {
    EXPECT_EQ(critical_error_flag, 0);
    failed = open_fails_on_drive_a(v.pc.machine().cpu());
  });
  v.key("Esc Space Enter").then([&] {
    EXPECT_TRUE(failed) << "Ignore where it is not allowed fails the call";
    EXPECT_EQ(critical_error_flag, 99);
    EXPECT_TRUE(v.shows(29, 4, "!! CRITICAL ERROR !!"));
    EXPECT_TRUE(v.shows(18, 6, "Typical causes would be an open drive door"));
    EXPECT_TRUE(v.shows(18, 7, "or attempting to write to a protected disk."));
    EXPECT_TRUE(v.shows(29, 9, "Key ENTER to resume"));
  });
  v.finish().run_to_exit();
}

}  // namespace
}  // namespace vellomatic
