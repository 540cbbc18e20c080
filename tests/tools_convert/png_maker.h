// SPDX-License-Identifier: MIT
#pragma once
// Test pictures written straight through libpng, in any colour type, bit
// depth and interlace, so that the converter's reader meets PNG files it
// did not write itself.

#include <png.h>

#include <cstdint>
#include <filesystem>
#include <functional>

namespace convert::testing {

struct Rgba16 {
  uint16_t r = 0, g = 0, b = 0, a = 0xFFFF;
};

struct PngKind {
  const char* name;
  int colour_type;  // PNG_COLOR_TYPE_...
  int bit_depth;
  bool interlaced = false;
};

// Writes a `width` x `height` picture whose pixel (x, y) is `pixel(x, y)`;
// for a palette picture the colours must be few enough for the depth.
void make_png(const std::filesystem::path& file, int width, int height, const PngKind& kind,
              const std::function<Rgba16(int x, int y)>& pixel);

// The colours of an opaque 8-bit picture that libpng reads back, row by row.
std::vector<uint32_t> read_rgb(const std::filesystem::path& file, int& width, int& height);

}  // namespace convert::testing
