// SPDX-License-Identifier: MIT
#include "host/fonts_folder.h"

#include <gtest/gtest.h>

#include "host/testing/temp_folder.h"

namespace host {
namespace {

// An installed launcher takes the fonts installed beside it, also while the
// source tree it was built from is still there; without them it falls back
// on the source tree.
TEST(FontsFolder, TheInstalledCopyComesBeforeTheSourceTree) {
  testing::TempFolder prefix;
  const auto bin = prefix.path() / "bin";
  std::filesystem::create_directories(bin);
  ASSERT_TRUE(std::filesystem::is_directory(source_fonts_folder()));
  EXPECT_EQ(default_fonts_folder(bin / "vellomatic"), source_fonts_folder().lexically_normal());
  const auto installed = prefix.path() / "share" / "vellomatic" / "fonts";
  std::filesystem::create_directories(installed);
  EXPECT_EQ(installed_fonts_folder(bin / "vellomatic"), installed.lexically_normal());
  EXPECT_EQ(default_fonts_folder(bin / "vellomatic"), installed.lexically_normal());
}

}  // namespace
}  // namespace host
