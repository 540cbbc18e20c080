// SPDX-License-Identifier: MIT
// No path a program hands to DOS reaches outside its drive's folder.

#include "tests/dos/dos_fixture.h"

namespace pc::dos::test {
namespace {

// Tests that file calls made by a program stay in the folder that stands for drive C, even when
// the host folder holds links out or is changed while the PC runs. The fixture puts files and
// links in that folder and a file outside it, then boots. Tests run code in a process and send
// paths through path_call, which returns 0 or the DOS error. Host files are then read back, since
// a refused call must also leave nothing changed outside.
struct Confinement : DosFixture {
  Confinement() {
    write_file(c_folder / "INSIDE.TXT", "in");
    write_file(c_folder / "SUB" / "DEEP.TXT", "deep");
    write_file(c_folder / "long_file_name.txt", "long");
    write_file(root.path() / "OUTSIDE.TXT", "secret");
    // Both links lead to things that exist, so a failed call through them means the link was
    // refused, not that its target was missing.
    fs::create_symlink(root.path() / "OUTSIDE.TXT", c_folder / "LINK.TXT");
    fs::create_directory_symlink(root.path(), c_folder / "LINKDIR");
    boot();
  }

  // Calls `ah` with DS:DX at the path (in a far block of the program).
  static uint16_t path_call(Process& p, uint8_t ah, const std::string& path, uint8_t al = 0) {
    Cpu& cpu = p.machine().cpu();
    runtime::Runtime rt(cpu);
    // The extra byte is for the zero that ends a DOS path: 300 characters need 301 bytes.
    const FarPtr text = rt.far_alloc(uint32_t(path.size()) + 1);
    p.machine().memory().write_string(text.linear(), path);
    cpu.regs.set_al(al);
    // CX is the attribute word for create (3Ch), set attributes (43h with AL 1) and search (4Eh);
    // 0 means a normal file.
    cpu.regs.cx = 0;
    cpu.regs.ds = text.segment;
    cpu.regs.dx = text.offset;
    const bool ok = int21(cpu, ah);
    // AX is an error code only when the call failed. After success callers take the handle from
    // AX, so freeing the text must leave that register alone.
    const uint16_t result = ok ? 0 : cpu.regs.ax;
    rt.far_free(text);
    return result;
  }
};

TEST_F(Confinement, TypedPathsStayInsideTheDrive) {
  // Depth decides the dotted paths: SUB\..\INSIDE.TXT goes down one and back to the root, so it
  // opens, while SUB\..\..\OUTSIDE.TXT climbs one above it and fails. A link as the last name
  // gives file not found, but as a directory on the way, path not found.
  struct Case {
    std::string path;
    uint16_t error;  // 0: opens
  } cases[] = {
      {"INSIDE.TXT", 0},
      {"inside.txt", 0},
      {"C:\\SUB\\deep.txt", 0},
      {"SUB\\..\\INSIDE.TXT", 0},
      {"..\\OUTSIDE.TXT", ERROR_PATH_NOT_FOUND},
      {"..\\..\\x", ERROR_PATH_NOT_FOUND},
      {"C:\\..\\OUTSIDE.TXT", ERROR_PATH_NOT_FOUND},
      {"\\..\\OUTSIDE.TXT", ERROR_PATH_NOT_FOUND},
      {"SUB\\..\\..\\OUTSIDE.TXT", ERROR_PATH_NOT_FOUND},
      {"/etc/passwd", ERROR_PATH_NOT_FOUND},
      {"LINK.TXT", ERROR_FILE_NOT_FOUND},
      {"LINKDIR\\OUTSIDE.TXT", ERROR_PATH_NOT_FOUND},
      {"long_file_name.txt", ERROR_FILE_NOT_FOUND},
      {std::string(300, 'A'), ERROR_PATH_NOT_FOUND},
      {std::string(200, 'A') + "\\" + "X", ERROR_PATH_NOT_FOUND},
      {"INSIDE.TXT\x01", ERROR_FILE_NOT_FOUND},
      {"\x1b[2J.TXT", ERROR_FILE_NOT_FOUND},
      {"IN\tSIDE.TXT", ERROR_FILE_NOT_FOUND},
      {"D:\\INSIDE.TXT", ERROR_PATH_NOT_FOUND},
  };
  run_program([&](Process& p) {
    for (const Case& c : cases) {
      const uint16_t error = path_call(p, 0x3D, c.path);
      EXPECT_EQ(error, c.error) << c.path;
      if (error == 0) {
        // The handle from the open is still in AX; 3Eh wants it in BX.
        p.machine().cpu().regs.bx = p.machine().cpu().regs.ax;
        int21(p.machine().cpu(), 0x3E);
      }
    }
  });
}

TEST_F(Confinement, CreateAndDeleteCannotEscape) {
  const std::string escapes[] = {"..\\NEW.TXT", "C:\\..\\NEW.TXT", "LINKDIR\\NEW.TXT",
                                 "..\\OUTSIDE.TXT", "C:..\\c\\..\\NEW.TXT"};
  run_program([&](Process& p) {
    for (const std::string& path : escapes) {
      EXPECT_NE(path_call(p, 0x3C, path), 0) << "create " << path;
      EXPECT_NE(path_call(p, 0x41, path), 0) << "delete " << path;
      EXPECT_NE(path_call(p, 0x43, path, 1), 0) << "attributes " << path;
    }
    EXPECT_EQ(path_call(p, 0x41, "LINK.TXT"), ERROR_FILE_NOT_FOUND);
  });
  // LINKDIR leads to this folder, so a create that followed it would leave its file here.
  EXPECT_FALSE(fs::exists(root.path() / "NEW.TXT"));
  EXPECT_EQ(read_file(root.path() / "OUTSIDE.TXT"), "secret");
  EXPECT_TRUE(fs::is_symlink(c_folder / "LINK.TXT"));
}

// The host renames the current directory while the PC runs: DOS does not
// fall back to the root, and nothing there is touched.
TEST_F(Confinement, CurrentDirectoryRenamedOnTheHostIsInvalidUntilChanged) {
  // This name exists in the root but not in SUB, so a fallback to the root would delete or open it
  // instead of failing.
  write_file(c_folder / "F.TXT", "root's");
  run_program([&](Process& p) {
    runtime::Runtime rt(p.machine().cpu());
    ASSERT_EQ(rt.chdir("SUB"), 0);
    fs::rename(c_folder / "SUB", c_folder / "MOVED");
    EXPECT_EQ(path_call(p, 0x41, "F.TXT"), ERROR_PATH_NOT_FOUND) << "delete";
    EXPECT_EQ(path_call(p, 0x3D, "F.TXT"), ERROR_PATH_NOT_FOUND) << "open";
    EXPECT_EQ(path_call(p, 0x3C, "NEW.TXT"), ERROR_PATH_NOT_FOUND) << "create";
    EXPECT_EQ(path_call(p, 0x4E, "*.*"), ERROR_PATH_NOT_FOUND) << "search";
    EXPECT_EQ(rt.getcwd(64).value_or(""), "C:\\SUB") << "still the directory it was";
    EXPECT_EQ(path_call(p, 0x3D, "\\INSIDE.TXT"), 0) << "absolute paths go on working";
    ASSERT_EQ(rt.chdir("\\MOVED"), 0);
    EXPECT_EQ(path_call(p, 0x3D, "DEEP.TXT"), 0) << "valid again once changed";
  });
  EXPECT_EQ(read_file(c_folder / "F.TXT"), "root's");
  EXPECT_FALSE(fs::exists(c_folder / "NEW.TXT"));
}

// The host swaps the drive's folder, or a directory in it, for a link to
// another folder while the PC runs: DOS goes on in the folder it was given
// and never reaches the other one.
TEST_F(Confinement, FolderSwappedForALinkOnTheHostIsNotFollowed) {
  // ONLY.TXT exists just here, so opening it would prove the link was followed. INSIDE.TXT is in
  // both folders, and the checks after the run tell which copy was deleted.
  const fs::path other = root.path() / "other";
  write_file(other / "INSIDE.TXT", "other's");
  write_file(other / "ONLY.TXT", "other's");
  write_file(other / "DEEP.TXT", "other's");
  run_program([&](Process& p) {
    Cpu& cpu = p.machine().cpu();
    // The rename comes first to free the name for the link; from here the drive's real folder is
    // "moved".
    fs::rename(c_folder, root.path() / "moved");
    fs::create_directory_symlink(other, c_folder);
    fs::rename(root.path() / "moved" / "SUB", root.path() / "moved" / "OLDSUB");
    fs::create_directory_symlink(other, root.path() / "moved" / "SUB");
    EXPECT_EQ(path_call(p, 0x3D, "ONLY.TXT"), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(path_call(p, 0x3D, "SUB\\DEEP.TXT"), ERROR_PATH_NOT_FOUND) << "a link is no directory";
    EXPECT_EQ(path_call(p, 0x3C, "SUB\\NEW.TXT"), ERROR_PATH_NOT_FOUND);
    EXPECT_EQ(path_call(p, 0x41, "INSIDE.TXT"), 0) << "deletes the drive's own file";
    EXPECT_EQ(path_call(p, 0x3C, "NEW.TXT"), 0);
    cpu.regs.bx = cpu.regs.ax;
    int21(cpu, 0x3E);
    // The folder itself is still valid, so a search without a match ends with no more files, not
    // path not found.
    EXPECT_EQ(path_call(p, 0x4E, "ONLY.TXT"), ERROR_NO_MORE_FILES);
  });
  EXPECT_EQ(read_file(other / "INSIDE.TXT"), "other's");
  EXPECT_FALSE(fs::exists(other / "NEW.TXT"));
  EXPECT_FALSE(fs::exists(root.path() / "moved" / "INSIDE.TXT"));
  EXPECT_TRUE(fs::exists(root.path() / "moved" / "NEW.TXT"));
}

}  // namespace
}  // namespace pc::dos::test
