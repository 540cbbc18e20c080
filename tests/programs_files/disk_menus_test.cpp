// SPDX-License-Identifier: MIT
// The disk menus and the direct keys of the text mode.

#include <gtest/gtest.h>

#include "programs/core/buffers.h"
#include "programs/files/disk_state.h"
#include "programs/text/text_settings.h"
#include "tests/programs_files/files_pc.h"

namespace vellomatic {
namespace {

using testing::Bytes;
using testing::FilesPc;
using testing::write_host_file;

// Each direct key opens its box with its title and leaves its selection
// set, so the menus show the last direct choice.
TEST(direct_keys, EachOpensItsBox) {
  // selection points at the live field in disk_state, so a step reads the value the key has just
  // left there, not the value from when the table was built.
  struct Case {
    const char* key;
    int column;
    const char* title;
    int16_t* selection;
    int16_t value;
  };
  // load_kind is shared by the four load keys and save_kind by the three save keys, so each row
  // must overwrite what the row before it left. minidos_choice does not follow the number of the
  // key: Shift+F1 leaves 5, while F5 inside the MiniDOS menu leads to file deletion.
  const Case cases[] = {
      {"Shift+F1", 35, "Directory", &disk_state.minidos_choice, 5},
      {"Shift+F2", 30, "Load Vellomatic page", &disk_state.load_kind, 1},
      {"Shift+F3", 34, "Load screen", &disk_state.load_kind, 2},
      {"Shift+F4", 35, "Load icon", &disk_state.load_kind, 3},
      {"Shift+F5", 30, "Load bit mapped font", &disk_state.load_kind, 4},
      {"Shift+F6", 30, "Save Vellomatic page", &disk_state.save_kind, 1},
      {"Shift+F7", 34, "Save screen", &disk_state.save_kind, 2},
      {"Shift+F8", 35, "Save icon", &disk_state.save_kind, 3},
  };
  FilesPc v;
  std::vector<uint8_t> before;
  v.start().then([&] {
    // A text position of the test's own choosing, so that a box that moves the position is
    // noticed. The window is copied only after this, as the picture every closed box must give
    // back.
    text_x = 100;
    text_y = 50;
    before = v.window_lines(0, WINDOW_ROWS);
  });
  // c refers to an element of cases, which lives until the end of the test, so the steps may hold
  // it by reference.
  for (const Case& c : cases) {
    v.key(c.key).then([&] {
      EXPECT_TRUE(v.shows(c.column, 4, c.title)) << c.key;
      EXPECT_EQ(*c.selection, c.value) << c.key;
    });
    v.key("Esc").then([&] {
      EXPECT_EQ(v.window_lines(0, WINDOW_ROWS), before) << c.key << " leaves no trace";
      EXPECT_EQ(text_x, 100);
      EXPECT_EQ(text_y, 50);
    });
  }
  v.key("F9").then([&] {
    EXPECT_TRUE(v.shows(29, 3, "Direct Command Options"));
    EXPECT_TRUE(v.shows(24, 5, "SHIFT/F1 -> Default Directory"));
    EXPECT_TRUE(v.shows(24, 14, "SHIFT/F10-> Printer selection"));
    EXPECT_TRUE(v.shows(24, 16, "Ctrl/End -> Exit to DOS"));
    EXPECT_TRUE(v.shows(32, 18, "ENTER to proceed."));
  });
  // The window is compared only after both keys. The print test below closes this same box with
  // Enter alone.
  v.key("Esc Enter").then([&] { EXPECT_EQ(v.window_lines(0, WINDOW_ROWS), before); });
  v.finish().run_to_exit();
}

TEST(disk_menus, SelectionsStayAfterEscAndShowTheirMarks) {
  FilesPc v;
  // The mark of entry n stands on row 5 + n, so row 6 means that the first entry, Load, is
  // selected at the start.
  v.start().key("F4").then([&] {
    EXPECT_TRUE(v.shows(31, 4, "Disk Input/Output"));
    EXPECT_TRUE(v.shows(27, 6, ">"));
  });
  // F2 selects Save in the disk menu, and F3 selects the third kind in the save menu. Esc leaves
  // without saving anything, yet the kind stays selected.
  v.key("F2 Enter F3 Esc").then([&] { EXPECT_EQ(disk_state.save_kind, 3); });
  // No F2 this time: Enter alone opens the save menu because the disk menu kept its entry too.
  // Kind 3 puts the mark on row 5 + 3 = 8.
  v.key("F4 Enter").then([&] {
    EXPECT_TRUE(v.shows(35, 4, "Save File"));
    EXPECT_TRUE(v.shows(27, 8, ">"));
    EXPECT_FALSE(v.shows(27, 6, ">"));
  });
  // F1 goes back to Load, and F4 there selects kind 4, on row 9. The angle brackets and capitals
  // show which of the two modes is active.
  v.key("Esc F4 F1 Enter F4").then([&] {
    EXPECT_TRUE(v.shows(34, 14, "<REPLACE>  overlay "));
    EXPECT_TRUE(v.shows(27, 9, ">"));
  });
  v.key("F8").then([&] {
    EXPECT_TRUE(v.shows(34, 14, " replace  <OVERLAY>"));
    EXPECT_TRUE(v.shows(27, 9, ">")) << "the load kind's mark stays";
    EXPECT_EQ(disk_state.overlay_mode, OVERLAY);
  });
  v.key("Esc F4 F3 Enter").then([&] { EXPECT_TRUE(v.shows(32, 4, "MiniDOS Options")); });
  v.key("F10").then([&] { EXPECT_FALSE(v.shows(32, 4, "MiniDOS Options")); });
  v.key("Esc").finish().run_to_exit();
}

// A font loads from the read-only fonts drive and becomes the font typed
// with; a file that is no font leaves the font as it was.
TEST(font_files, BitMappedFontBecomesCurrentAndAWrongFileChangesNothing) {
  // 200 zero bytes stand for a file that is no font.
  FilesPc v;
  write_host_file(v.c("ZERO.FNT"), Bytes(200, 0));
  Bytes before;
  v.start().key("Shift+F5").type("F:TEXT1210.FNT").key("Enter").then([&] {
    EXPECT_EQ(font_kind, ELECTED_MAP);
    EXPECT_EQ(text_settings.elected, 1);
    EXPECT_EQ(text_settings.cell_width, 12);
    EXPECT_EQ(text_settings.cell_height, 10);
    EXPECT_EQ(text_settings.space_width, 12);
    // The font is copied out of the PC's memory, since the later loads aim at the same buffer and
    // the comparison needs the old bytes.
    auto s = v.memory().span(buffers.elected_map_font.linear(), ELECTED_MAP_FONT_SIZE);
    before.assign(s.begin(), s.end());
  });
  // Alt+F1 goes back to the default font first. A refused load that still switched fonts would
  // then show as ELECTED_MAP in the next step.
  v.key("Alt+F1 Shift+F5").type("ZERO.FNT").key("Enter").then([&] {
    EXPECT_TRUE(v.shows(22, 6, "The kind of file you are attempting to"));
  });
  v.key("Enter").then([&] {
    auto s = v.memory().span(buffers.elected_map_font.linear(), ELECTED_MAP_FONT_SIZE);
    EXPECT_EQ(Bytes(s.begin(), s.end()), before);
    EXPECT_EQ(font_kind, DEFAULT_MAP);
  });
  v.key("Shift+F5").type("F:SCRIPT.VEC").key("Enter").then([&] {
    EXPECT_TRUE(v.shows(22, 6, "The kind of file you are attempting to")) << "a stroked font";
  });
  // The same file is accepted through entry F5 of the load menu, so the refusal above came from
  // the kind asked for and not from the file.
  v.key("Enter F4 F1 Enter F5 Enter").type("F:SCRIPT.VEC").key("Enter").then([&] {
    EXPECT_EQ(font_kind, STROKED);
  });
  v.finish().run_to_exit();
}

}  // namespace
}  // namespace vellomatic

namespace vellomatic {
namespace {

// Ctrl/PrtSc prints the screen with the box on it, and the box goes on.
TEST(disk_menus, CtrlPrtScPrintsInEveryBox) {
  struct Case {
    const char* keys;
    int column;
    int row;
    const char* shown;
    const char* close;
  };
  // The close key differs by box: the direct command list and the error box are ended with Enter,
  // the others with Esc. The last row names a file N that does not exist on the drive, which
  // brings up the error box.
  const Case cases[] = {
      {"F4", 31, 4, "Disk Input/Output", "Esc"},
      {"Shift+F2", 30, 4, "Load Vellomatic page", "Esc"},
      {"Shift+F1", 35, 4, "Directory", "Esc"},
      {"F9", 29, 3, "Direct Command Options", "Enter"},
      {"F4 F3 Enter F2 Enter", 29, 13, "Change default drive", "Esc"},
      {"Shift+F2 N Enter", 32, 4, "!! LOAD error !!", "Enter"},
  };
  FilesPc v;
  size_t printed = 0;
  v.start();
  for (const Case& c : cases) {
    // The size is taken with the box already open, so any growth seen in the next step comes from
    // Ctrl+PrtSc.
    v.key(c.keys).then([&] { printed = v.pc.printed().size(); });
    v.key("Ctrl+PrtSc").then([&] {
      EXPECT_GT(v.pc.printed().size(), printed) << c.keys;
      EXPECT_TRUE(v.shows(c.column, c.row, c.shown)) << c.keys;
    });
    v.key(c.close);
  }
  v.finish().run_to_exit();
}

}  // namespace
}  // namespace vellomatic
