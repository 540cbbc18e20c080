// SPDX-License-Identifier: MIT
#pragma once
// The pictures of the user guide are the program's own screens. A headless
// session runs each picture's script in turn and takes a screenshot after
// it; each must match the reviewed picture docs/images/NAME.png dot for dot
// (see golden_picture.h: what is kept in the build tree, and how a picture
// is accepted into docs/images).
//
//   const std::vector<host::testing::GuidePicture> pictures = {
//       {"title", ""}, {"mouse-menu", "key Space"}};
//   EXPECT_EQ(host::testing::check_guide_pictures(pictures), std::vector<std::string>{});

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace host::testing {

struct GuidePicture {
  std::string name;    // docs/images/NAME.png
  std::string script;  // script lines leading to it from the picture before
};

struct GuideSession {
  std::vector<std::string> commands = {"vellomatic"};  // DOS command lines
  std::vector<std::string> options;                     // more launcher options
  std::string epilogue = "key Esc";  // lines after the last picture
  // Runs before the session with the folder that becomes drive C.
  std::function<void(const std::filesystem::path& drive_c)> prepare;
};

// Takes the pictures again and compares them; the problems found, one line
// each (none when every picture matches).
std::vector<std::string> check_guide_pictures(const std::vector<GuidePicture>& pictures,
                                              const GuideSession& session = {});

}  // namespace host::testing
