// SPDX-License-Identifier: MIT
#include "tools/convert/png_picture.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "picture/png_reader.h"
#include "picture/png_writer.h"
#include "tools/convert/errors.h"

namespace convert {
namespace {

// The level of every pair of grey and alpha bytes, the pixel laid over the
// paper first.
using LevelTable = std::array<uint8_t, 256 * 256>;

LevelTable level_table(Rgb ink, Rgb paper) {
  const int yi = luminance(ink), yp = luminance(paper);
  LevelTable table{};
  for (int alpha = 0; alpha < 256; ++alpha)
    for (int grey = 0; grey < 256; ++grey) {
      const int y = (alpha * grey + (255 - alpha) * yp + 127) / 255;
      const int level = ((y - yi) * 255 * 2 + (yp - yi)) / ((yp - yi) * 2);
      table[std::size_t(grey * 256 + alpha)] = uint8_t(std::clamp(level, 0, 255));
    }
  return table;
}

void to_levels(const uint8_t* grey_alpha, uint8_t* levels, int width, const LevelTable& table) {
  for (int x = 0; x < width; ++x, grey_alpha += 2)
    levels[x] = table[std::size_t(grey_alpha[0] * 256 + grey_alpha[1])];
}

[[noreturn]] void fail(const picture::PngReadError& e) {
  using Problem = picture::PngReadError::Problem;
  switch (e.problem()) {
    case Problem::NotPng: throw FileError("not a PNG picture");
    case Problem::TooLarge:
      throw FileError("the picture is " + std::to_string(e.width()) + " x " +
                      std::to_string(e.height()) +
                      " pixels, more than this tool reads (64 million pixels)");
    case Problem::Damaged: break;
  }
  throw FileError(std::string("the PNG picture is damaged or cut short (") + e.what() + ")");
}

}  // namespace

PngPicture read_png(std::FILE* in, Rgb ink, Rgb paper) {
  const LevelTable table = level_table(ink, paper);
  PngPicture out;
  GreyPicture& picture = out.picture;
  picture::PngReading reading;
  reading.header = [&](const picture::PngHeader& h) {
    picture.width = h.width;
    for (const picture::PngText& t : h.texts)
      if (t.key == ICON_RECT_KEYWORD) out.icon_rect = t.text;
  };
  // Row by row, so a picture cut short costs only the rows it has.
  reading.row = [&](int y, const uint8_t* grey_alpha) {
    picture.levels.resize(std::size_t(picture.width) * std::size_t(y + 1));
    to_levels(grey_alpha, picture.levels.data() + std::size_t(y) * std::size_t(picture.width),
              picture.width, table);
    picture.height = y + 1;
  };
  try {
    picture::read_png(in, picture::PngLimits{PNG_MAX_PIXELS, PNG_CHUNK_MAX_BYTES}, reading);
  } catch (const picture::PngReadError& e) {
    fail(e);
  }
  return out;
}

void write_png(std::FILE* out, const Bitmap& dots, const PngLook& look) {
  picture::PngFormat format;
  format.width = dots.width;
  format.height = dots.height;
  format.pixels = picture::PngPixels::Palette1;
  format.palette = {picture::PngColour{look.paper.r, look.paper.g, look.paper.b},
                    picture::PngColour{look.ink.r, look.ink.g, look.ink.b}};
  if (look.dpi_x > 0 && look.dpi_y > 0) {
    format.pixels_per_metre_x = uint32_t(look.dpi_x * 10000 / 254);
    format.pixels_per_metre_y = uint32_t(look.dpi_y * 10000 / 254);
  }
  if (look.icon_rect) format.texts.push_back({ICON_RECT_KEYWORD, *look.icon_rect});
  const size_t row_bytes = picture::png_row_bytes(format);
  try {
    picture::write_png(out, format, [&](int y, uint8_t* row) {
      std::copy_n(dots.row(y), row_bytes, row);
    });
  } catch (const picture::PngError& e) {
    throw FileError(std::string("cannot write the PNG picture (") + e.what() + ")");
  }
}

}  // namespace convert
