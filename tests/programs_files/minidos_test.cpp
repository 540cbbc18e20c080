// SPDX-License-Identifier: MIT
// MiniDOS through the disk menu (F4, F3, Enter): drive and path changes,
// lock, unlock and delete.

#include <gtest/gtest.h>

#include "host/testing/temp_folder.h"
#include "programs/files/disk_state.h"
#include "programs/files/dos_calls.h"
#include "programs/files/file_box.h"
#include "tests/programs_files/files_pc.h"

namespace vellomatic {
namespace {

using testing::Bytes;
using testing::FilesPc;
using testing::read_host_file;
using testing::write_host_file;

// Opens the disk menu, selects its third entry and enters it. MiniDOS then still has its last
// choice selected, so a test that comes back to the same command can go on with Enter alone.
constexpr const char* MINIDOS = "F4 F3 Enter";

// Adds a drive B on a host folder to the default boot options. Callers declare the temporary
// folder before the PC, so that it is destroyed after the PC that uses it.
host::testing::BootOptions with_drive_b(const std::filesystem::path& folder,
                                        pc::dos::DriveState state = pc::dos::DriveState::Ready) {
  host::testing::BootOptions options;
  pc::dos::DriveConfig b;
  b.letter = 'B';
  b.folder = folder;
  b.state = state;
  options.drives.push_back(b);
  return options;
}

TEST(minidos, DriveChangeToAMissingDriveKeepsTheOldOne) {
  FilesPc v;
  v.start().key(MINIDOS).key("F2 Enter").then([&] {
    EXPECT_TRUE(v.shows(29, 13, "Change default drive"));
    EXPECT_TRUE(v.shows(36, 15, "C"));
  });
  // The field holds one letter: Q takes the place of the C typed before it.
  v.type("cq").then([&] { EXPECT_TRUE(v.shows(53, 15, "Q")); });
  v.key("Enter").then([&] {
    EXPECT_TRUE(v.shows(26, 4, "!! Default Drive ERROR !!"));
    EXPECT_TRUE(v.shows(23, 7, "Is new drive on line and working ?"));
  });
  // Drives count from A = 0, so 2 is C. The drive in the menu's state must return to 2 along with
  // DOS's own, or the two would disagree after the refusal.
  v.key("Enter").then([&] {
    EXPECT_EQ(dos_current_drive(), 2);
    EXPECT_EQ(disk_state.new_drive, 2);
  });
  v.finish().run_to_exit();
}

// Drive B is tested by making a file of a new name there: a user's own
// "Tester.her" is neither truncated nor removed, and nothing is left.
TEST(minidos, DriveBIsTestedWithoutTouchingItsFiles) {
  // The existing file has 50 known bytes, so both a truncation and an overwrite would show in the
  // comparison.
  host::testing::TempFolder b;
  write_host_file(b.path() / "TESTER.HER", Bytes(50, 0x61));
  FilesPc v(with_drive_b(b.path()));
  v.start().key(MINIDOS).key("F2 Enter").type("b").key("Enter").then([&] {
    EXPECT_EQ(dos_current_drive(), 1);
    EXPECT_EQ(read_host_file(b.path() / "TESTER.HER"), Bytes(50, 0x61));
    // Exactly one entry in the folder means that the file made for the test of the drive has been
    // removed again.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(b.path()), {}), 1);
  });
  v.finish().run_to_exit();
}

TEST(minidos, WriteProtectedDriveBIsRefused) {
  host::testing::TempFolder b;
  FilesPc v(with_drive_b(b.path(), pc::dos::DriveState::WriteProtected));
  // The write that tests drive B fails, so the critical error box comes first. The drive box
  // follows once that is answered, and C stays current.
  v.start().key(MINIDOS).key("F2 Enter").type("b").key("Enter").then([&] {
    EXPECT_TRUE(v.shows(29, 4, "!! CRITICAL ERROR !!"));
  });
  v.key("Enter").then([&] { EXPECT_TRUE(v.shows(26, 4, "!! Default Drive ERROR !!")); });
  v.key("Enter").then([&] { EXPECT_EQ(dos_current_drive(), 2); });
  v.finish().run_to_exit();
}

// A current drive that does not answer: the file box and the directory box
// end after the critical box, without a box of their own.
TEST(minidos, BoxesOnACurrentDriveWithoutADiskEndAfterTheCriticalBox) {
  host::testing::BootOptions options;
  pc::dos::DriveConfig a;
  a.letter = 'A';
  a.state = pc::dos::DriveState::NotReady;
  options.drives.push_back(a);
  FilesPc v(options);
  // The change to A succeeds although the drive is not ready. The missing disk is noticed only
  // when a box reads the drive.
  v.start().key(MINIDOS).key("F2 Enter").type("a").key("Enter").then([&] { EXPECT_EQ(dos_current_drive(), 0); });
  // The load box, the directory box and the save box in turn. The page is empty in this test, so a
  // window of zeros after Enter proves that no box was left or drawn later.
  for (const char* command : {"Shift+F2", "Shift+F1", "Shift+F6"}) {
    v.key(command).then([&] { EXPECT_TRUE(v.shows(29, 4, "!! CRITICAL ERROR !!")) << command; });
    v.key("Enter").then([&] {
      EXPECT_FALSE(v.shows(29, 4, "!! CRITICAL ERROR !!")) << command;
      EXPECT_TRUE(v.all_zero(v.window_lines(0, WINDOW_ROWS))) << command;
    });
  }
  // Back to C, which also shows that the drive can still be changed after the failures.
  v.key(MINIDOS).key("F2 Enter").type("c").key("Enter").then([&] { EXPECT_EQ(dos_current_drive(), 2); });
  v.finish().run_to_exit();
}

TEST(minidos, PathChange) {
  FilesPc v;
  std::filesystem::create_directory(v.c("SUB"));
  v.start().key(MINIDOS).key("F3 Enter").then([&] {
    EXPECT_TRUE(v.shows(30, 13, "Change default path"));
    EXPECT_TRUE(v.shows(32, 15, "C:\\"));
  });
  // The typed name stays on row 17 and the message appears next to it, four columns after its
  // start.
  v.type("nope").key("Enter").then([&] {
    EXPECT_TRUE(v.shows(32, 17, "NOPE"));
    EXPECT_TRUE(v.shows(36, 17, "Path not found")) << "stays until a key";
  });
  v.key("Space").then([&] { EXPECT_FALSE(v.shows(36, 17, "Path not found")); });
  // F3 is not repeated inside MiniDOS: the path command is still selected from the first visit, so
  // Enter opens it.
  v.key(MINIDOS).key("Enter").type("sub").key("Enter").then([&] {
    EXPECT_EQ(dos_current_directory(64), "C:\\SUB");
  });
  v.finish().run_to_exit();
}

TEST(minidos, LockThenUnlockChangesTheHostFile) {
  FilesPc v;
  write_host_file(v.c("ONLY.PAG"), Bytes(10, 0));
  v.start().key(MINIDOS).key("F4 Enter").then([&] {
    EXPECT_TRUE(v.shows(31, 4, "File lock / unlock"));
  });
  // Enter before any name has been picked must leave the file alone, even though it is the only
  // one listed.
  v.key("Enter").then([&] { EXPECT_TRUE(testing::writable(v.c("ONLY.PAG"))) << "no pick, no change"; });
  v.key("F1").then([&] {
    EXPECT_TRUE(v.shows(25, 17, "ONLY.PAG"));
    EXPECT_TRUE(v.shows(48, 17, "U"));
  });
  // Each Enter flips the lock of the picked file, and the box stays open with the name kept. The
  // letter on the screen and the permission of the host file are both checked, as either could
  // change without the other.
  v.key("Enter").then([&] {
    EXPECT_FALSE(testing::writable(v.c("ONLY.PAG")));
    EXPECT_TRUE(v.shows(48, 17, "L"));
  });
  v.key("Enter").then([&] {
    EXPECT_TRUE(testing::writable(v.c("ONLY.PAG")));
    EXPECT_TRUE(v.shows(48, 17, "U"));
  });
  v.key("Esc").finish().run_to_exit();
}

// The fonts drive is read-only: its files show as locked, and unlocking
// one is refused with a box of its own.
TEST(minidos, UnlockOnAReadOnlyDriveIsRefusedAndSaid) {
  FilesPc v;
  // Makes the fonts drive current, so that the lock box lists its files.
  v.start().key(MINIDOS).key("F2 Enter").type("F").key("Enter");
  v.key(MINIDOS).key("F4 Enter F1").then([&] { EXPECT_TRUE(v.shows(48, 17, "L")); });
  v.key("Enter").then([&] {
    EXPECT_TRUE(v.shows(32, 4, "!! LOCK error !!"));
    EXPECT_TRUE(v.shows(22, 6, "The lock of this file cannot be"));
    EXPECT_TRUE(v.shows(22, 7, "changed: its drive is read-only."));
    EXPECT_TRUE(v.shows(30, 9, "Key ENTER to resume"));
  });
  v.key("Enter").then([&] { EXPECT_FALSE(v.shows(32, 4, "!! LOCK error !!")); });
  v.finish().run_to_exit();
}

TEST(minidos, DeleteRemovesTheNameAndRefusesALockedFile) {
  FilesPc v;
  write_host_file(v.c("GONE.PAG"), Bytes(10, 0));
  v.start().key(MINIDOS).key("F5 Enter").then([&] { EXPECT_TRUE(v.shows(34, 4, "File deletion")); });
  // After the deletion the name must be gone from the folder, from the listing on row 6 and from
  // the name field on row 17.
  v.key("F1 Enter").then([&] {
    EXPECT_FALSE(std::filesystem::exists(v.c("GONE.PAG")));
    EXPECT_EQ(file_box.listing_count, 0);
    EXPECT_FALSE(v.shows(33, 6, "GONE.PAG"));
    EXPECT_FALSE(v.shows(25, 17, "GONE.PAG"));
    // The bytes are written before the file is made read-only, since a read-only file could not be
    // opened for writing. The listing in the open box was read earlier, so the box is closed and
    // opened again to pick up the new file.
    write_host_file(v.c("KEPT.PAG"), Bytes(10, 0));
    testing::make_read_only(v.c("KEPT.PAG"), true);
  });
  // File deletion is still the selected MiniDOS command, so Enter opens it without F5. F1 then
  // picks the locked file, and the last Enter tries to delete it.
  v.key("Esc").key(MINIDOS).key("Enter F1 Enter").then([&] {
    EXPECT_TRUE(v.shows(31, 4, "!! DELETE error !!"));
    EXPECT_TRUE(v.shows(22, 6, "File is designated read-only or the"));
    EXPECT_TRUE(v.shows(22, 7, "specified name is a directory."));
  });
  v.key("Enter").then([&] { EXPECT_TRUE(std::filesystem::exists(v.c("KEPT.PAG"))); });
  v.finish().run_to_exit();
}

}  // namespace
}  // namespace vellomatic
