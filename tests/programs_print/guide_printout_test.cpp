// SPDX-License-Identifier: MIT
// The user guide's picture of a printed page: a page typed in the program,
// printed in NLaserQ through the launcher with --printer FILE.png, must come
// out exactly as docs/images/printed-page.png. A missing picture is written
// there (and fails until someone has looked at it); a different one leaves
// printed-page-ACTUAL.png beside it.

#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "host/fonts_folder.h"
#include "host/launcher/launch.h"
#include "host/testing/temp_folder.h"

namespace vellomatic {
namespace {

// The picture's rows as 8-bit grey; empty when it cannot be read.
std::vector<uint8_t> grey_pixels(const std::filesystem::path& file) {
  std::FILE* f = std::fopen(file.c_str(), "rb");
  if (!f) return {};
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  std::vector<uint8_t> pixels;
  if (setjmp(png_jmpbuf(png)) == 0) {
    png_init_io(png, f);
    png_read_info(png, info);
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_strip_alpha(png);
    png_set_rgb_to_gray_fixed(png, 1, -1, -1);
    png_read_update_info(png, info);
    const size_t width = png_get_rowbytes(png, info), height = png_get_image_height(png, info);
    pixels.resize(width * height);
    for (size_t y = 0; y < height; ++y) png_read_row(png, pixels.data() + y * width, nullptr);
  } else {
    pixels.clear();
  }
  png_destroy_read_struct(&png, &info, nullptr);
  std::fclose(f);
  return pixels;
}

TEST(guide_printout, PrintedPageMatchesTheGuide) {
  host::testing::TempFolder folder;
  const auto script = folder.path() / "s.txt";
  std::ofstream(script) << "key Space Enter F3 H H H H H H H H H H H H H H H H H H H H H H H H H H H H H H Enter\n"
                           "key Enter\n"
                           "type \"One page\"\n"
                           "key Alt+F1 Enter Enter\n"
                           "type \"Typed, drawn and printed on a dot-matrix printer.\"\n"
                           "key F6 Enter F1 F1 Enter\n"
                           "key Ctrl+End Esc\n";
  std::ostringstream out, err;
  const int status = host::launch({"--script", script.string(), "--drive", "C=" + folder.path().string(),
                                   "--fonts", host::source_fonts_folder().string(), "--printer",
                                   (folder.path() / "page.png").string()},
                                  "/nowhere/vellomatic", out, err);
  ASSERT_EQ(status, 0) << err.str();
  const auto printed = folder.path() / "page-1.png";
  ASSERT_TRUE(std::filesystem::exists(printed));
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "page-2.png")) << "one sheet";

  const char* source = std::getenv("VELLO_SOURCE_DIR");
  ASSERT_NE(source, nullptr) << "run through ctest, which names the source folder";
  const auto images = std::filesystem::path(source) / "docs" / "images";
  const auto reference = images / "printed-page.png";
  if (!std::filesystem::exists(reference)) {
    std::filesystem::copy_file(printed, reference);
    FAIL() << "wrote " << reference << "; look at it and run again";
  }
  const auto actual = images / "printed-page-ACTUAL.png";
  if (grey_pixels(printed) != grey_pixels(reference)) {
    std::filesystem::copy_file(printed, actual, std::filesystem::copy_options::overwrite_existing);
    FAIL() << "the printout differs from " << reference << "; see " << actual;
  }
  std::filesystem::remove(actual);
}

}  // namespace
}  // namespace vellomatic
