// SPDX-License-Identifier: MIT
#include "tools/convert/png_picture.h"

#include <algorithm>
#include <string>
#include <vector>

#include "picture/png_reader.h"
#include "picture/png_writer.h"
#include "tools/convert/errors.h"
#include "tools/convert/levels.h"

namespace convert {
namespace {

[[noreturn]] void fail(const picture::PngReadError& e) {
  using Problem = picture::PngReadError::Problem;
  switch (e.problem()) {
    case Problem::NotPng: throw FileError("not a PNG picture");
    case Problem::TooLarge:
      throw FileError("the picture is " + std::to_string(e.width()) + " x " +
                      std::to_string(e.height()) +
                      " pixels, more than this tool reads (64 million pixels)");
    // Leaves the switch for the throw below it, which also catches a value without a case, so the
    // function cannot return.
    case Problem::Damaged: break;
  }
  throw FileError(std::string("the PNG picture is damaged or cut short (") + e.what() + ")");
}

}  // namespace

PngPicture read_png(std::FILE* in, Rgb ink, Rgb paper) {
  const Levels levels(ink, paper);
  PngPicture out;
  GreyPicture& picture = out.picture;
  picture::PngReading reading;
  // Sets the width that the row callback sizes and places its levels by, so it has to run before
  // the first row. If the keyword occurs twice, the later text wins.
  reading.header = [&](const picture::PngHeader& h) {
    picture.width = h.width;
    for (const picture::PngText& t : h.texts)
      if (t.key == ICON_RECT_KEYWORD) out.icon_rect = t.text;
  };
  // Row by row, so a picture cut short costs only the rows it has.
  reading.row = [&](int y, const uint8_t* grey_alpha) {
    // Grown before data() is taken, as growing may move the levels.
    picture.levels.resize(std::size_t(picture.width) * std::size_t(y + 1));
    levels.row(PixelLayout::GreyAlpha, grey_alpha,
               picture.levels.data() + std::size_t(y) * std::size_t(picture.width), picture.width);
    // Height follows the rows received, so that it agrees with the size of the levels after each
    // row.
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
  // Paper comes first because a clear bit is palette index 0 and a set bit, a dot, is index 1.
  format.palette = {picture::PngColour{look.paper.r, look.paper.g, look.paper.b},
                    picture::PngColour{look.ink.r, look.ink.g, look.ink.b}};
  if (look.dpi_x > 0 && look.dpi_y > 0) {
    // An inch is 0.0254 m, hence the factor 10000 / 254, multiplied first to keep precision; the
    // fraction is dropped, so 120 dots per inch become 4724 per metre.
    format.pixels_per_metre_x = uint32_t(look.dpi_x * 10000 / 254);
    format.pixels_per_metre_y = uint32_t(look.dpi_y * 10000 / 254);
  }
  if (look.icon_rect) format.texts.push_back({ICON_RECT_KEYWORD, *look.icon_rect});
  // Worked out from the format, so width and pixel kind must be set by now.
  const size_t row_bytes = picture::png_row_bytes(format);
  try {
    picture::write_png(out, format, [&](int y, uint8_t* row) {
      // The bitmap's rows are already packed one bit a dot, as the palette picture wants them, so
      // they are copied unchanged.
      std::copy_n(dots.row(y), row_bytes, row);
    });
  } catch (const picture::PngError& e) {
    throw FileError(std::string("cannot write the PNG picture (") + e.what() + ")");
  }
}

}  // namespace convert
