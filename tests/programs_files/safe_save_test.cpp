// SPDX-License-Identifier: MIT
// What a save does when it cannot be made: the file on disk stays as it
// was, the box names the cause, and nothing of the attempt stays behind.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "host/testing/temp_folder.h"
#include "pc/dos/dos_names.h"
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

// The host names of a folder that DOS lists (those that fit 8.3), sorted.
std::vector<std::string> listed_in(const std::filesystem::path& folder) {
  std::vector<std::string> out;
  for (const auto& e : std::filesystem::directory_iterator(folder)) {
    const std::string name = e.path().filename().string();
    if (pc::dos::dos_name(name)) out.push_back(name);
  }
  std::sort(out.begin(), out.end());
  return out;
}

// A page file of an empty page.
Bytes empty_page_file() {
  Bytes file(2786, 0);
  file[2784] = 'V';
  file[2785] = 'X';
  return file;
}

// Boots with drive A on `folder`.
host::testing::BootOptions with_drive_a(const std::filesystem::path& folder) {
  host::testing::BootOptions options;
  pc::dos::DriveConfig a;
  a.letter = 'A';
  a.folder = folder;
  options.drives.push_back(a);
  return options;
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

// A small page saved over a large one on a drive too full for both: the
// old file's room is the new one's.
TEST(safe_save, ASmallPageReplacesALargeOneOnAFullDisk) {
  host::testing::BootOptions options;
  options.drive_c_capacity = 90000;
  FilesPc v(options);
  v.start().then([&] { v.set_page(FilesPc::pattern_page()); });
  v.key("Shift+F6").type("PAGE.PAG").key("Enter").then([&] {
    EXPECT_EQ(read_host_file(v.c("PAGE.PAG")).size(), 86306u);
    v.set_page(Bytes(PAGE_BYTES, 0));
    v.set_page_byte(0, 0, 0x80);
  });
  v.key("Shift+F6").type("PAGE.PAG").key("Enter").then([&] {
    EXPECT_FALSE(v.shows_box(32, "!! SAVE error !!"));
    EXPECT_EQ(read_host_file(v.c("PAGE.PAG")).size(), 2816u);
  });
  v.finish().run_to_exit();
}

// Host entries that DOS does not save over as if they were plain files of
// that name: another host name DOS folds to the same one stays whole; a
// device name is refused; a link or a pipe is never replaced.
TEST(safe_save, HostEntriesBesidesPlainFilesStayAsTheyWere) {
  struct Case {
    const char* what;
    const char* typed;
    const char* message;  // none: the save is made
  } cases[] = {
      {"names that differ by case", "a.pag", nullptr},
      {"a file named after a device", "CON.PAG", "Invalid drive, path or filename."},
      {"a link", "LINK.PAG", "File is locked against writing."},
      {"a pipe", "PIPE.PAG", "File is locked against writing."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    host::testing::TempFolder outside;
    write_host_file(outside.path() / "TARGET", Bytes{'t'});
    FilesPc v;
    write_host_file(v.c("a.pag"), Bytes{'l', 'o', 'w'});
    write_host_file(v.c("A.PAG"), Bytes{'u', 'p'});
    write_host_file(v.c("CON.PAG"), Bytes{'c'});
    std::filesystem::create_symlink(outside.path() / "TARGET", v.c("link.pag"));
    ASSERT_EQ(::mkfifo(v.c("PIPE.PAG").c_str(), 0644), 0);
    v.start().key("Shift+F6").type(c.typed).key("Enter").then([&] {
      if (c.message) {
        EXPECT_TRUE(v.shows_box(32, "!! SAVE error !!"));
        EXPECT_TRUE(v.shows(24, 6, c.message));
      } else {
        EXPECT_FALSE(v.shows_box(32, "!! SAVE error !!"));
      }
    });
    if (c.message) v.key("Enter");
    v.then([&] {
      EXPECT_EQ(read_host_file(v.c("a.pag")), (Bytes{'l', 'o', 'w'}));
      EXPECT_EQ(read_host_file(v.c("A.PAG")).size(), c.message ? 2u : 2786u) << "the one DOS shows";
      EXPECT_EQ(read_host_file(v.c("CON.PAG")), Bytes{'c'});
      EXPECT_TRUE(std::filesystem::is_symlink(v.c("link.pag")));
      EXPECT_TRUE(std::filesystem::is_fifo(v.c("PIPE.PAG")));
      EXPECT_EQ(read_host_file(outside.path() / "TARGET"), Bytes{'t'});
      EXPECT_EQ(files_in(v.pc.drive_c()), 5u) << "nothing else was left";
    });
    v.finish().run_to_exit();
  }
}

// A device name leads to no file: a load of CON.SCN reads no keys as a
// screen, and the host file of that name is left alone.
TEST(safe_save, ADeviceNameIsNoFileToLoad) {
  FilesPc v;
  write_host_file(v.c("CON.SCN"), Bytes(16384, 0xFF));
  v.start().key("Shift+F3").type("CON.SCN").key("Enter").then([&] {
    EXPECT_TRUE(v.shows_box(32, "!! LOAD error !!"));
    EXPECT_TRUE(v.shows(22, 6, "This error normally results from an"));
  });
  v.key("Enter").then([&] {
    EXPECT_EQ(v.page(), Bytes(PAGE_BYTES, 0));
    EXPECT_EQ(read_host_file(v.c("CON.SCN")), Bytes(16384, 0xFF));
  });
  v.finish().run_to_exit();
}

// The launcher killed at each step of a save: the name holds the old page
// or the new one, whole, and DOS lists no name that the user did not make.
TEST(safe_save, AKilledSaveLeavesTheOldOrTheNewFileWhole) {
  using pc::dos::MakingStep;
  struct Case {
    const char* where;
    MakingStep step;
    int count;  // the step's n-th time
    bool saved;
  } cases[] = {
      {"before the data", MakingStep::Created, 1, false},
      {"after the first write", MakingStep::Written, 1, false},
      {"halfway through the data", MakingStep::Written, 1400, false},
      {"after the last write", MakingStep::Written, 2785, false},
      {"with the data on the disk, before the rename", MakingStep::Flushed, 1, false},
      {"right after the rename", MakingStep::Named, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    host::testing::TempFolder a_folder;
    write_host_file(a_folder.path() / "PAGE.PAG", empty_page_file());
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      host::testing::BootOptions options = with_drive_a(a_folder.path());
      int seen = 0;
      options.making_step = [&](MakingStep step) {
        if (step == c.step && ++seen == c.count) ::kill(::getpid(), SIGKILL);
      };
      FilesPc v(options);
      v.start().then([&] { v.set_page(FilesPc::pattern_page()); });
      v.key("Shift+F6").type("A:PAGE.PAG").key("Enter").finish().run_to_exit();
      ::_exit(0);  // the step never came
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "killed at the step";
    const Bytes file = read_host_file(a_folder.path() / "PAGE.PAG");
    if (c.saved)
      EXPECT_EQ(testing::decode_page_file(file), FilesPc::pattern_page());
    else
      EXPECT_EQ(file, empty_page_file());
    EXPECT_EQ(listed_in(a_folder.path()), std::vector<std::string>{"PAGE.PAG"});
  }
}

}  // namespace
}  // namespace vellomatic
