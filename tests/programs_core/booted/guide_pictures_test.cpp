#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "host/launcher/launch.h"
#include "host/screen/png_file.h"
#include "host/testing/temp_folder.h"

namespace vellomatic {
namespace {

// The pictures of the user guide are the program's own screens: a headless
// session takes them again and each must match the reviewed picture in
// docs/images dot for dot. A mismatch leaves NAME-ACTUAL.png beside the
// picture for review; a missing picture is written there and fails until
// someone has looked at it.
TEST(guide_pictures, MatchTheProgramsScreens) {
  const char* source = std::getenv("VELLO_SOURCE_DIR");
  ASSERT_NE(source, nullptr) << "ctest sets VELLO_SOURCE_DIR";
  const std::filesystem::path images = std::filesystem::path(source) / "docs" / "images";
  // Each picture with the keys that lead to it from the one before.
  struct Picture {
    const char* name;
    const char* keys;
  };
  const Picture pictures[] = {
      {"title", ""},
      {"mouse-menu", "key Space"},
      {"text-mode", "key Enter\ntype \"Typed in the default font.\"\nkey Enter"},
      {"help-box", "key F10"},
      {"bit-mapped-options", "key Enter F2"},
      {"stroked-options", "key Esc F3"},
      {"exit-box", "key Esc Ctrl+End"},
  };

  host::testing::TempFolder folder;
  std::ostringstream script;
  for (const Picture& p : pictures)
    script << p.keys << "\nscreenshot " << (folder.path() / p.name).string() << ".png\n";
  script << "key Esc\n";
  const auto script_file = folder.path() / "guide.txt";
  std::ofstream(script_file) << script.str();

  std::ostringstream out, err;
  ASSERT_EQ(host::launch({"--script", script_file.string(), "--drive",
                          "C=" + folder.path().string(), "vellomatic"},
                         "/nowhere/vellomatic", out, err),
            0)
      << err.str();

  for (const Picture& p : pictures) {
    const std::string name = p.name;
    const auto taken = folder.path() / (name + ".png");
    const auto reviewed = images / (name + ".png");
    if (!std::filesystem::exists(reviewed)) {
      std::filesystem::copy_file(taken, reviewed);
      ADD_FAILURE() << reviewed << " was missing: written, look at it";
      continue;
    }
    if (host::read_screen_png(taken) == host::read_screen_png(reviewed)) continue;
    const auto actual = images / (name + "-ACTUAL.png");
    std::filesystem::copy_file(taken, actual, std::filesystem::copy_options::overwrite_existing);
    ADD_FAILURE() << name << " differs from the guide's picture; see " << actual;
  }
}

}  // namespace
}  // namespace vellomatic
