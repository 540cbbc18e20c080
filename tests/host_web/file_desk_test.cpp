// SPDX-License-Identifier: MIT
// The web page's file desk on a booted PC: what it refuses to rename or
// delete (a file a program has open, a name DOS would not take, a path
// out of the drive), what it brings in, and the pictures it gives the page.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "host/testing/booted_pc.h"
#include "host/web/file_desk.h"
#include "pc/runtime/runtime.h"
#include "tools/convert/errors.h"
#include "tools/convert/page_file.h"
#include "tools/convert/screen_file.h"

namespace host::web {
namespace {

namespace fs = std::filesystem;

// The fixture boots a PC for each test and puts a FileDesk over its C: folder, its machine and its
// DOS session. Files are planted straight into the host folder; the desk is then asked to act, and
// a test checks the answer as well as what is left on disk. To have a file in use, while_open runs
// the test's checks inside a DOS program holding a handle on it. The desk is built from pc, so pc
// must stay declared before it.
struct Desk : ::testing::Test {
  testing::BootedPc pc;
  FileDesk desk{pc.drive_c(), pc.machine(), pc.session().dos()};

  // Takes a full host path, where the overload below takes a name on C:. The temporary stream
  // closes at the end of the statement, so the file is complete before the desk looks at it.
  void write(const fs::path& file, const std::vector<uint8_t>& bytes) {
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                std::streamsize(bytes.size()));
  }
  void write(const std::string& name, const std::string& text = "text") {
    std::ofstream(pc.drive_c() / name, std::ios::binary) << text;
  }
  // Runs `body` in a program on the PC that has `name` open meanwhile.
  void while_open(const std::string& name, const std::function<void()>& body) {
    // Without this flag, a program that never started would skip the expectations in body and the
    // test would still pass.
    bool ran = false;
    pc.session().dos().register_program("HOLD", [&](pc::dos::Process& p) {
      ran = true;
      pc::runtime::Runtime rt(p.machine().cpu());
      const int h = rt.open(name, pc::runtime::OPEN_RDONLY | pc::runtime::OPEN_BINARY);
      // A fatal ASSERT would return void from a lambda that returns int, so this is an EXPECT and
      // body runs even when the open failed.
      EXPECT_GE(h, 0);
      body();
      rt.close(h);
      return 0;
    });
    pc.run("hold");
    EXPECT_TRUE(ran);
  }
};

TEST_F(Desk, AFileTheProgramHasOpenIsNeitherDeletedNorRenamed) {
  write("HELD.PAG");
  while_open("HELD.PAG", [&] {
    const DeskAnswer removed = desk.remove("HELD.PAG");
    EXPECT_EQ(removed.outcome, DeskAnswer::Refused);
    EXPECT_EQ(removed.text, "HELD.PAG is open in the PC: close it there first.");
    EXPECT_EQ(desk.rename("HELD.PAG", "NEW.PAG").outcome, DeskAnswer::Refused);
  });
  EXPECT_TRUE(fs::exists(pc.drive_c() / "HELD.PAG"));
  // The same rename as the refused one, so only the open handle made the difference. The
  // lower-case name is stored as NEW.PAG, which the next line deletes.
  EXPECT_EQ(desk.rename("HELD.PAG", "new.pag").outcome, DeskAnswer::Done) << "closed again";
  EXPECT_EQ(desk.remove("NEW.PAG").outcome, DeskAnswer::Done);
  EXPECT_TRUE(fs::is_empty(pc.drive_c()));
}

TEST_F(Desk, RefusesWhatDosWouldNotDoAndNamesOutsideTheDrive) {
  write("PAGE.PAG");
  write("OTHER.PAG");
  // On a POSIX host the folder's permissions decide whether a file can be deleted, not the file's
  // own, so the refusal for this read-only file has to come from the desk.
  write("LOCKED.PAG");
  ::chmod((pc.drive_c() / "LOCKED.PAG").c_str(), 0444);
  // Beside the drive's folder, under a name of its own.
  const std::string outside = pc.drive_c().filename().string() + "-OUTSIDE.PAG";
  // For a drive at /tmp/c this is /tmp/c-OUTSIDE.PAG: its text begins with the drive's path
  // although it lies outside, so a plain prefix comparison would let it through.
  const fs::path outside_file = pc.drive_c().parent_path() / outside;
  std::ofstream(outside_file) << "not the drive's";
  const struct {
    const char* what;
    std::function<DeskAnswer()> ask;
  } cases[] = {
      {"a name longer than 8.3", [&] { return desk.rename("PAGE.PAG", "a long name.pag"); }},
      {"a name with a blank", [&] { return desk.rename("PAGE.PAG", "A B.PAG"); }},
      {"a device's name", [&] { return desk.rename("PAGE.PAG", "PRN.PAG"); }},
      {"another file's name, in another case", [&] { return desk.rename("PAGE.PAG", "other.pag"); }},
      {"a locked file deleted", [&] { return desk.remove("LOCKED.PAG"); }},
      {"a file not there", [&] { return desk.remove("NONE.PAG"); }},
      {"a path up from the drive", [&] { return desk.remove("../" + outside); }},
      {"a path down and up again", [&] { return desk.remove("PAGE.PAG/../../" + outside); }},
      {"an absolute path", [&] { return desk.remove(outside_file.string()); }},
      {"the drive's folder", [&] { return desk.remove("."); }},
  };
  // The cases share the same files and run in order; each refusal must leave PAGE.PAG in place for
  // the next case and for the rename at the end.
  for (const auto& c : cases) EXPECT_EQ(c.ask().outcome, DeskAnswer::Refused) << c.what;
  EXPECT_TRUE(fs::exists(outside_file));
  fs::remove(outside_file);
  EXPECT_EQ(desk.rename("PAGE.PAG", "page.pag").outcome, DeskAnswer::Done) << "its own name in upper case";
}

TEST_F(Desk, BringsFilesInUnderTheirShortNamesAndLeavesPicturesToThePage) {
  const std::vector<uint8_t> text = {'h', 'i'};
  const DeskAnswer first = desk.bring_in("Holiday notes.txt", text);
  ASSERT_EQ(first.outcome, DeskAnswer::Done) << first.text;
  EXPECT_NE(first.text.find("HOLIDA~1.TXT"), std::string::npos) << first.text;
  // The same long name again gets the next number instead of overwriting the first file.
  EXPECT_NE(desk.bring_in("Holiday notes.txt", text).text.find("HOLIDA~2.TXT"), std::string::npos);
  // The PNG signature and two more bytes are no decodable image, so the desk must answer Picture
  // without decoding it.
  const std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0};
  EXPECT_EQ(desk.bring_in("photo.png", png).outcome, DeskAnswer::Picture);
  EXPECT_FALSE(fs::exists(pc.drive_c() / "PHOTO.PNG"));
  // Two opaque RGBA pixels, black then white, making a picture 2 wide and 1 high.
  const uint8_t grey[] = {0, 0, 0, 255, 255, 255, 255, 255};
  const DeskAnswer picture = desk.bring_in_picture("photo.png", {2, 1, convert::PixelLayout::Rgba, grey}, {});
  ASSERT_EQ(picture.outcome, DeskAnswer::Done) << picture.text;
  EXPECT_TRUE(fs::exists(pc.drive_c() / "PHOTO.PAG"));
}

// The pictures are the converter's: a dot ink black on white paper, one
// pixel a dot, or at the dots' true proportion.
TEST_F(Desk, PicturesOfFilesAndOfTheScreen) {
  convert::Bitmap page(convert::PAGE_WIDTH, convert::PAGE_HEIGHT);
  page.set(5, 0);
  write(pc.drive_c() / "DOT.PAG", convert::write_page_file(page));
  write(pc.drive_c() / "DOT.SCN", convert::write_screen_file(convert::Bitmap(640, 200)));
  write("TEXT.PAG", "no page");
  // The aspect flag stretches the height only: 696 rows become 1160, a factor of 5/3, and the
  // screen's 200 become 400.
  const struct {
    const char* file;
    bool aspect;
    int width, height;
  } cases[] = {
      {"DOT.PAG", false, 960, 696},
      {"DOT.PAG", true, 960, 1160},
      {"DOT.SCN", true, 640, 400},
  };
  for (const auto& c : cases) {
    const CanvasPicture p = file_picture(pc.drive_c() / c.file, c.aspect);
    EXPECT_EQ(p.width, c.width) << c.file;
    EXPECT_EQ(p.height, c.height) << c.file;
  }
  const CanvasPicture dot = file_picture(pc.drive_c() / "DOT.PAG", false);
  // Pixels run along the row from the top left, so the dot set at (5, 0) is index 5. The top byte
  // is the alpha, here opaque.
  EXPECT_EQ(dot.pixels[5], 0xFF000000u) << "ink";
  EXPECT_EQ(dot.pixels[4], 0xFFFFFFFFu) << "paper";
  EXPECT_THROW(file_picture(pc.drive_c() / "TEXT.PAG", false), convert::FileError);
  const CanvasPicture screen = desk.screen(true);
  EXPECT_EQ(screen.width, 640);
  EXPECT_EQ(screen.height, 400);
}

}  // namespace
}  // namespace host::web
