// SPDX-License-Identifier: MIT
#include "host/testing/golden_picture.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <iterator>

#include "host/screen/png_file.h"
#include "host/testing/temp_folder.h"

namespace host::testing {
namespace {

namespace fs = std::filesystem;

// Gives the raw bytes, so a test can tell that a file was left untouched, not merely that it still
// shows the same dots. A file that cannot be opened reads as an empty string.
std::string contents(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Each test gets its own temporary folder with separate places for reviewed and taken pictures, so
// nothing touches the real ones.
struct GoldenFixture : ::testing::Test {
  TempFolder folder;
  PictureFolders folders{folder.path() / "docs-images", folder.path() / "build-pictures"};
  fs::path taken = folder.path() / "taken.png";

  // Only the reviewed folder is created here; the folder for taken pictures is left to the code
  // under test. The accept variable is cleared before and after each test, so neither the caller's
  // environment nor the accepting test can turn a failure into a pass.
  GoldenFixture() {
    fs::create_directories(folders.reviewed);
    ::unsetenv("VELLO_ACCEPT_PICTURES");
  }
  ~GoldenFixture() override { ::unsetenv("VELLO_ACCEPT_PICTURES"); }

  // A screen with the dots of a rectangle lit.
  static ScreenDots screen(int left, int top, int right, int bottom) {
    // The right and bottom edges are included: 1..5 each way is 25 dots.
    ScreenDots dots;
    for (int y = top; y <= bottom; ++y)
      for (int x = left; x <= right; ++x) dots.set(x, y, true);
    return dots;
  }
  fs::path reviewed(const std::string& name) const { return folders.reviewed / (name + ".png"); }
  fs::path kept(const std::string& name) const { return folders.taken / (name + ".png"); }
};

TEST_F(GoldenFixture, AMatchPassesAndKeepsThePictureInTheBuildTree) {
  write_screen_png(taken, screen(1, 1, 5, 5));
  write_screen_png(reviewed("p"), screen(1, 1, 5, 5));
  EXPECT_EQ(check_golden_picture(taken, "p", folders), "");
  // The picture is kept on a pass as well, under its plain name; the ACTUAL copy belongs to
  // mismatches only.
  EXPECT_EQ(read_screen_png(kept("p")), screen(1, 1, 5, 5));
  EXPECT_FALSE(fs::exists(folders.taken / "p-ACTUAL.png"));
}

TEST_F(GoldenFixture, AMissingPictureFailsAndLeavesTheReviewedFolderAlone) {
  write_screen_png(taken, screen(1, 1, 5, 5));
  const std::string problem = check_golden_picture(taken, "p", folders);
  EXPECT_NE(problem.find("is missing"), std::string::npos) << problem;
  EXPECT_NE(problem.find("VELLO_ACCEPT_PICTURES=1"), std::string::npos) << problem;
  // An empty folder shows that a missing picture was not quietly supplied from the one just taken.
  EXPECT_TRUE(fs::is_empty(folders.reviewed));
  EXPECT_TRUE(fs::exists(kept("p")));
  // And again: it does not accept itself on the next run.
  EXPECT_NE(check_golden_picture(taken, "p", folders), "");
}

TEST_F(GoldenFixture, AMismatchSaysHowManyAndWhereAndLeavesTheActualBesideTheTaken) {
  write_screen_png(reviewed("p"), screen(10, 20, 19, 29));
  write_screen_png(taken, screen(12, 20, 21, 29));  // two columns moved over
  const std::string before = contents(reviewed("p"));
  const std::string problem = check_golden_picture(taken, "p", folders);
  // Both rectangles are 10 x 10. Moving one by two columns loses columns 10 and 11 and gains 20
  // and 21, so 4 columns of 10 rows differ: 40 pixels. The range reported spans both the lost and
  // the gained dots.
  EXPECT_NE(problem.find("40 pixels differ, within x 10..21, y 20..29"), std::string::npos)
      << problem;
  EXPECT_EQ(read_screen_png(folders.taken / "p-ACTUAL.png"), screen(12, 20, 21, 29));
  EXPECT_EQ(contents(reviewed("p")), before);
}

TEST_F(GoldenFixture, ADamagedReviewedPictureIsAProblemNotACrash) {
  write_screen_png(taken, screen(1, 1, 5, 5));
  { std::ofstream(reviewed("p")) << "not a picture"; }
  const std::string problem = check_golden_picture(taken, "p", folders);
  // An unreadable reviewed picture has to come back as a message in the result, like any other
  // failure, and its bytes must survive for someone to look at.
  EXPECT_NE(problem.find("not a PNG picture"), std::string::npos) << problem;
  EXPECT_EQ(contents(reviewed("p")), "not a picture");
}

TEST_F(GoldenFixture, AcceptingOnPurposeReplacesTheReviewedPicture) {
  write_screen_png(taken, screen(0, 0, 3, 3));
  ::setenv("VELLO_ACCEPT_PICTURES", "1", 1);
  EXPECT_EQ(check_golden_picture(taken, "new", folders), "");
  // Accepting has to cover both situations: "new" has no reviewed picture yet, while "old" has one
  // with different dots that must be overwritten.
  write_screen_png(reviewed("old"), screen(5, 5, 6, 6));
  EXPECT_EQ(check_golden_picture(taken, "old", folders), "");
  EXPECT_EQ(read_screen_png(reviewed("new")), screen(0, 0, 3, 3));
  EXPECT_EQ(read_screen_png(reviewed("old")), screen(0, 0, 3, 3));
  // Once accepted, the difference is no longer a mismatch, so no ACTUAL copy may be left.
  EXPECT_FALSE(fs::exists(folders.taken / "old-ACTUAL.png"));
}

}  // namespace
}  // namespace host::testing
