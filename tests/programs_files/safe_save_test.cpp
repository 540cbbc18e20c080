// SPDX-License-Identifier: MIT
// What a save does when it cannot be made: the file on disk stays as it
// was, the box names the cause, and nothing of the attempt stays behind.

#include <gtest/gtest.h>

#include "host/testing/temp_folder.h"
#include "programs/files/critical_error.h"
#include "tests/programs_files/files_pc.h"

namespace vellomatic {
namespace {

using testing::Bytes;
using testing::FilesPc;
using testing::read_host_file;
using testing::write_host_file;

size_t files_in(const std::filesystem::path& folder) {
  return size_t(std::distance(std::filesystem::directory_iterator(folder), {}));
}

TEST(safe_save, LockedFileIsRefusedAndStaysAsItWas) {
  FilesPc v;
  const Bytes old(100, 0x42);
  write_host_file(v.c("LOCKED.PAG"), old);
  testing::make_read_only(v.c("LOCKED.PAG"), true);
  v.start().key("Shift+F6").type("LOCKED.PAG").key("Enter").then([&] {
    EXPECT_TRUE(v.shows_box(32, "!! SAVE error !!"));
    EXPECT_TRUE(v.shows(24, 6, "File is locked against writing."));
    EXPECT_TRUE(v.shows(30, 8, "Key ENTER to resume"));
  });
  v.key("Enter").then([&] {
    EXPECT_EQ(read_host_file(v.c("LOCKED.PAG")), old);
    EXPECT_EQ(files_in(v.pc.drive_c()), 1u);
  });
  // A locked file loads: loads open for reading only.
  v.key("Shift+F2").type("LOCKED.PAG").key("Enter").then([&] {
    EXPECT_TRUE(v.shows(22, 6, "The kind of file you are attempting to")) << "opened, then judged";
  });
  v.key("Enter").finish().run_to_exit();
}

TEST(safe_save, FullDiskKeepsTheOldFileWhole) {
  host::testing::BootOptions options;
  options.drive_c_capacity = 60000;
  FilesPc v(options);
  const Bytes old(2786, 0);
  write_host_file(v.c("PAGE.PAG"), old);
  v.start().then([&] { v.set_page(FilesPc::pattern_page()); });
  v.key("Shift+F6").type("PAGE.PAG").key("Enter").then([&] {
    EXPECT_TRUE(v.shows_box(32, "!! SAVE error !!"));
    EXPECT_TRUE(v.shows(25, 6, "Insufficient space for file."));
  });
  v.key("Enter").then([&] {
    EXPECT_EQ(read_host_file(v.c("PAGE.PAG")), old);
    EXPECT_EQ(files_in(v.pc.drive_c()), 1u) << "the partly written file is gone";
  });
  v.finish().run_to_exit();
}

// A save over an existing file replaces it whole, and leaves no other file.
TEST(safe_save, ReplacingAFileLeavesOnlyTheNewOne) {
  FilesPc v;
  write_host_file(v.c("PAGE.PAG"), Bytes(5000, 0x77));
  v.start().key("Shift+F6").type("PAGE.PAG").key("Enter").then([&] {
    EXPECT_EQ(read_host_file(v.c("PAGE.PAG")).size(), 2786u);
    EXPECT_EQ(files_in(v.pc.drive_c()), 1u);
  });
  v.finish().run_to_exit();
}

// A drive that does not answer, or refuses writes, shows the critical box
// and nothing more: the command ends without a box of its own.
TEST(safe_save, CriticalDrivesShowOnlyTheCriticalBox) {
  struct Case {
    pc::dos::DriveState state;
    const char* command;
  };
  const Case cases[] = {{pc::dos::DriveState::WriteProtected, "Shift+F6"},
                        {pc::dos::DriveState::NotReady, "Shift+F6"},
                        {pc::dos::DriveState::NotReady, "Shift+F2"}};
  for (const Case& c : cases) {
    host::testing::TempFolder a_folder;
    write_host_file(a_folder.path() / "PAGE.PAG", Bytes(2786, 0));
    host::testing::BootOptions options;
    pc::dos::DriveConfig a;
    a.letter = 'A';
    a.folder = a_folder.path();
    a.state = c.state;
    options.drives.push_back(a);
    FilesPc v(options);
    v.start().key(c.command).type("A:PAGE.PAG").key("Enter").then([&] {
      EXPECT_TRUE(v.shows(29, 4, "!! CRITICAL ERROR !!")) << c.command;
    });
    v.key("Enter").then([&] {
      EXPECT_EQ(critical_error_flag, CRITICAL_ERROR_SEEN);
      EXPECT_FALSE(v.shows(29, 4, "!! CRITICAL ERROR !!"));
      EXPECT_FALSE(v.shows_box(32, "!! SAVE error !!"));
      EXPECT_FALSE(v.shows_box(32, "!! LOAD error !!"));
      EXPECT_TRUE(v.all_zero(v.window_lines(0, WINDOW_ROWS))) << c.command;
      EXPECT_EQ(files_in(a_folder.path()), 1u);
    });
    v.finish().run_to_exit();
  }
}

}  // namespace
}  // namespace vellomatic
