// SPDX-License-Identifier: MIT
// Captures on Ctrl-B: the keys around the hot key, the ten files in turn,
// the capture in text mode, and captures onto disks that refuse them.
#include <gtest/gtest.h>

#include <filesystem>

#include "pc/bios/key_ring.h"
#include "pc/bios/services.h"
#include "pc/dos/dos.h"
#include "programs/capture/handlers.h"
#include "tests/programs_capture/capture_pc.h"

namespace capture::testing {
namespace {

namespace fs = std::filesystem;

int keys_waiting(const pc::Memory& m) {
  const int head = m.read16(pc::FarPtr{0x1A, 0x40});
  const int tail = m.read16(pc::FarPtr{0x1C, 0x40});
  return ((tail - head) / 2 + 16) % 16;
}

// A program busy with something else: it sets a video mode and draws into
// it, then lets the PC run without reading the keyboard until `keys` keys
// wait in the buffer and a few ticks more have passed, then reads them all.
pc::dos::ProgramMain busy_program(uint8_t mode, int keys, std::string& read) {
  return [mode, keys, &read](pc::dos::Process& process) {
    pc::Machine& m = process.machine();
    pc::set_video_mode(m, mode);
    for (uint16_t i = 0; i < SCREEN_FILE_BYTES; i += 7)
      m.memory().write8(pc::FarPtr{i, pc::CGA_SEGMENT}, uint8_t(i));
    int after = 0;
    for (int i = 0; i < 200 && after < 5; ++i) {
      m.wait_for_event();
      if (keys_waiting(m.memory()) >= keys) ++after;
    }
    for (pc::KeyRing ring(m.memory()); !ring.empty();) {
      m.cpu().regs.ax = 0;
      m.cpu().int_call(0x16);
      read += char(m.cpu().regs.al());
    }
    return 0;
  };
}

// In a text mode or a graphics mode other than 640 x 200 the file is the
// whole video memory all the same.
TEST(cpixdump_capture, keys_around_the_hot_key_stay_in_order_and_one_file_is_written) {
  for (const uint8_t mode : {3, 4, 6}) {
    SCOPED_TRACE(int(mode));
    CapturePc c;
    std::string read;
    c.pc.session().dos().register_program("BUSY", busy_program(mode, 4, read));
    ASSERT_EQ(c.run("cpixdump").code, 0);
    c.pc.type("abc").key("Ctrl+B").type("d");
    EXPECT_EQ(c.run("busy").code, 0);
    EXPECT_EQ(read, "abcd");
    EXPECT_EQ(c.read_file("scrn01.scn"), c.video_copy());
    EXPECT_FALSE(fs::exists(c.file("scrn02.scn")));
  }
}

// With DOS busy the timer does not capture; the capture waits for the
// first tick with DOS free. The hot key pressed twice meanwhile gives one
// capture.
TEST(cpixdump_capture, the_timer_captures_only_while_dos_is_free) {
  CapturePc c;
  bool while_busy = true;
  c.pc.session().dos().register_program("INDOS", [&](pc::dos::Process& process) {
    pc::Machine& m = process.machine();
    const pc::FarPtr indos = c.pc.session().dos().indos_address();
    m.memory().write8(indos, 1);
    for (int i = 0; i < 10; ++i) m.wait_for_event();
    while_busy = fs::exists(c.file("scrn01.scn"));
    m.memory().write8(indos, 0);
    for (int i = 0; i < 3; ++i) m.wait_for_event();
    return 0;
  });
  ASSERT_EQ(c.run("cpixdump").code, 0);
  c.pc.key("Ctrl+B Ctrl+B").wait(30);
  EXPECT_EQ(c.run("indos").code, 0);
  EXPECT_FALSE(while_busy);
  EXPECT_EQ(c.read_file("scrn01.scn").size(), SCREEN_FILE_BYTES);
  EXPECT_FALSE(fs::exists(c.file("scrn02.scn")));
}

TEST(cpixdump_capture, eleven_captures_leave_ten_files_the_newest_in_the_first) {
  CapturePc c;
  ASSERT_EQ(c.run("cpixdump").code, 0);
  std::vector<std::vector<uint8_t>> shown;
  for (int i = 0; i < 11; ++i) {
    c.pc.type(std::string(1, char('a' + i))).key("Ctrl+B").wait(2);
    c.pc.then([&] { shown.push_back(c.video_copy()); });
  }
  EXPECT_FALSE(c.run("command").code);  // the prompt waits until switched off
  ASSERT_EQ(shown.size(), 11u);
  EXPECT_EQ(c.read_file("scrn01.scn"), shown[10]);
  for (int n = 2; n <= 10; ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(c.read_file(screen_file_name(n)), shown[size_t(n - 1)]);
  }
  EXPECT_NE(shown[10], shown[0]);
  EXPECT_FALSE(fs::exists(c.file("scrn11.scn")));
}

}  // namespace
}  // namespace capture::testing

namespace capture::testing {
namespace {

bool on_screen(CapturePc& c, const std::string& text) {
  for (int row = 0; row < 25; ++row)
    if (c.pc.text_row(row).find(text) != std::string::npos) return true;
  return false;
}

// A disk that refuses the capture: the prompt's screen and console stay as
// they were (no critical-error question), the prompt goes on, and the next
// file number is used for the next capture. A capture that did not fit
// leaves no file (DOS drops a file whose making came up short).
TEST(cpixdump_capture, a_full_or_protected_disk_changes_nothing_else) {
  struct Case {
    const char* name;
    std::optional<uint64_t> capacity;
    bool protect;
    size_t first_file_bytes;
  };
  for (const Case& k : {Case{"full", 4096, false, 0}, Case{"protected", {}, true, 0}}) {
    SCOPED_TRACE(k.name);
    host::testing::BootOptions options;
    options.drive_c_capacity = k.capacity;
    CapturePc c(options);
    ASSERT_EQ(c.run("cpixdump").code, 0);
    std::vector<uint8_t> before;
    std::string console;
    c.pc.then([&] {
      if (k.protect) c.pc.session().dos().set_drive_state('C', pc::dos::DriveState::WriteProtected);
      before = c.video_copy();
      console = c.pc.console();
    });
    c.pc.key("Ctrl+B").wait(2);
    c.pc.then([&] {
      EXPECT_EQ(c.video_copy(), before);
      EXPECT_EQ(c.pc.console(), console);
      c.pc.session().dos().set_drive_state('C', pc::dos::DriveState::Ready);
    });
    c.pc.type("ver").key("Enter").key("Ctrl+B").wait(2);
    EXPECT_FALSE(c.run("command").code);
    EXPECT_NE(c.pc.console().find("3.30"), std::string::npos) << "the prompt went on";
    EXPECT_EQ(c.read_file("scrn01.scn").size(), k.first_file_bytes);
    if (!k.capacity) {
      EXPECT_EQ(c.read_file("scrn02.scn").size(), SCREEN_FILE_BYTES);
    }
  }
}

// Ctrl-C typed ahead while the program installs: its handler puts the
// three vectors back and DOS ends the program, so that no vector is left
// pointing into the memory DOS frees.
TEST(cpixdump_install, ctrl_c_during_installation_leaves_no_vector_into_freed_memory) {
  CapturePc c;
  const auto vectors = c.vectors();
  const auto blocks = c.used_blocks();
  pc::KeyRing(c.machine().memory()).push(0x2E03);
  const Ran ran = c.run("cpixdump");
  EXPECT_NE(ran.output.find("^C"), std::string::npos);
  EXPECT_TRUE(on_screen(c, "Control-C occurred -- removing PIXDUMP ISRs."));
  EXPECT_EQ(c.vectors(), vectors);
  EXPECT_EQ(c.used_blocks(), blocks);
  // Ticks and keys go on through the vectors; a new start installs.
  const Ran again = c.run("cpixdump");
  EXPECT_EQ(again.code, 0);
  EXPECT_NE(again.output.find("CGA Ver 1.4"), std::string::npos);
}

}  // namespace
}  // namespace capture::testing
