// SPDX-License-Identifier: MIT
#pragma once
// The one PNG writer: rows in, a file out. The caller says the picture's
// format and fills each row as PNG stores it (one bit a pixel: the leftmost
// pixel in the high bit); the writer does the rest through libpng. A file
// is written beside its target and renamed into place once it is complete,
// so a failure leaves the old file as it was; a PngError carries libpng's
// message or the system's.

#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "picture/png_error.h"

namespace picture {

enum class PngPixels {
  Grey1,     // one bit a pixel, 1 white
  Grey8,     // one byte a pixel, 255 white
  Rgb8,      // three bytes a pixel: red, green, blue
  Palette1,  // one bit a pixel, the colours of 0 and 1 in `palette`
};

struct PngColour {
  uint8_t r = 0, g = 0, b = 0;
};

struct PngText {
  std::string key, text;
};

struct PngFormat {
  int width = 0, height = 0;
  PngPixels pixels = PngPixels::Grey8;
  std::array<PngColour, 2> palette{};        // for Palette1
  uint32_t pixels_per_metre_x = 0;           // a physical size, when both
  uint32_t pixels_per_metre_y = 0;           // are not 0
  int compression = -1;                      // zlib's level; -1 libpng's own
  std::vector<PngText> texts;                // uncompressed text chunks
};

// The bytes of one row of `format`.
size_t png_row_bytes(const PngFormat& format);

// Fills row `y` (png_row_bytes long), top row first.
using PngRows = std::function<void(int y, uint8_t* row)>;

void write_png(const std::filesystem::path& file, const PngFormat& format, const PngRows& rows);
// Into a stream that is already open (flushed, not closed); the PngError
// carries libpng's message alone.
void write_png(std::FILE* out, const PngFormat& format, const PngRows& rows);

}  // namespace picture
