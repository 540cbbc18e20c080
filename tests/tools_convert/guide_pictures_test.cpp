// SPDX-License-Identifier: MIT
// The guide's pictures of converted greys: one picture made into pages with
// the threshold and each dither, loaded in the program and shown in its
// window.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "host/testing/guide_pictures.h"
#include "tests/tools_convert/png_maker.h"
#include "tools/convert/convert.h"

namespace convert {
namespace {

// A grey ramp across the top and a lit sphere below it, 640 x 188: the
// window's size, in colour, as a photograph would come.
testing::Rgba16 sample(int x, int y) {
  if (y < 48) {
    const auto v = uint16_t(x * 0xFFFF / 639);
    return {v, v, v};
  }
  const double dx = (x - 320) / 150.0, dy = (y - 118) / 68.0;
  const double r2 = dx * dx + dy * dy;
  if (r2 > 1) return {0xFFFF, 0xFFFF, 0xFFFF};
  // Light from the upper left.
  const double dz = std::sqrt(1 - r2);
  const double light = std::clamp(0.15 + 0.85 * (-0.5 * dx - 0.5 * dy + 0.7 * dz), 0.0, 1.0);
  const auto v = uint16_t(light * 0xFFFF);
  return {v, uint16_t(v * 0.9), uint16_t(v * 0.8)};
}

void prepare(const std::filesystem::path& c) {
  testing::make_png(c / "sphere.png", 640, 188, {"rgb", PNG_COLOR_TYPE_RGB, 8}, sample);
  const std::pair<const char*, std::vector<std::string>> pages[] = {
      {"THRESH.PAG", {}}, {"BAYER.PAG", {"--dither", "bayer"}}, {"FLOYD.PAG", {"--dither", "floyd"}}};
  for (const auto& [name, options] : pages) {
    std::vector<std::string> args = options;
    args.push_back((c / "sphere.png").string());
    args.push_back((c / name).string());
    std::ostringstream out, err;
    EXPECT_EQ(run_convert(args, out, err), 0) << err.str();
  }
}

TEST(guide_pictures, ConvertedGreysMatchTheProgramsScreens) {
  const std::vector<host::testing::GuidePicture> pictures = {
      {"convert-threshold", "key Space Enter Shift+F2\ntype \"THRESH.PAG\"\nkey Enter"},
      {"convert-bayer", "key Shift+F2\ntype \"BAYER.PAG\"\nkey Enter"},
      {"convert-floyd", "key Shift+F2\ntype \"FLOYD.PAG\"\nkey Enter"},
  };
  host::testing::GuideSession session;
  session.prepare = prepare;
  EXPECT_EQ(host::testing::check_guide_pictures(pictures, session), std::vector<std::string>{});
}

}  // namespace
}  // namespace convert
