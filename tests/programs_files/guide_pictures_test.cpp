// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "host/testing/guide_pictures.h"

namespace vellomatic {
namespace {

// A few files on drive C for the file box and the directory to list, and a
// Text80 file of 40-character records.
void prepare(const std::filesystem::path& c) {
  std::ofstream(c / "LETTER.PAG", std::ios::binary) << std::string(2784, '\0') << "VX";
  std::ofstream(c / "CAPTURE.SCN", std::ios::binary) << std::string(16384, '\x55');
  std::ofstream(c / "REPORT.PAG", std::ios::binary) << std::string(12345, '\0');
  std::filesystem::create_directory(c / "ARCHIVE");
  const std::string lines[] = {"Vellomatic sets a Text80 file onto the ", "page in two halves of 68 lines each,   ",
                               "40 characters a line, in the elected   ", "12 x 10 font.                          "};
  std::string text;
  for (int i = 0; i < 136; ++i) {
    std::string line = lines[i % 4];
    line.resize(40, ' ');
    text += line;
  }
  std::ofstream(c / "NOTES.T80", std::ios::binary) << text;
}

// The guide's pictures of the disk menus, the file box, MiniDOS, the
// direct commands and a Text80 import, each with the keys that lead to it
// from the one before.
TEST(guide_pictures, FilesMatchTheProgramsScreens) {
  const std::vector<host::testing::GuidePicture> pictures = {
      {"disk-menu", "key Space Enter F4"},
      {"load-options", "key Enter"},
      {"file-box", "key F1 Enter\ntype \"letter\""},
      {"minidos-menu", "key Esc F4 F3 Enter"},
      {"directory", "key Enter"},
      {"direct-commands", "key Esc F9"},
      {"text80-import", "key Enter Shift+F5\ntype \"F:TEXT1210.FNT\"\nkey Enter F4 F1 Enter F6 Enter\n"
                        "type \"NOTES.T80\"\nkey Enter"},
  };
  host::testing::GuideSession session;
  session.prepare = prepare;
  EXPECT_EQ(host::testing::check_guide_pictures(pictures, session), std::vector<std::string>{});
}

}  // namespace
}  // namespace vellomatic
