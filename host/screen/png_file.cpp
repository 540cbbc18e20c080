// SPDX-License-Identifier: MIT
#include "host/screen/png_file.h"

#include "picture/png_reader.h"
#include "picture/png_writer.h"

namespace host {

void write_screen_png(const std::filesystem::path& file, const ScreenDots& dots) {
  picture::PngFormat format;
  format.width = ScreenDots::WIDTH;
  format.height = ScreenDots::HEIGHT;
  format.pixels = picture::PngPixels::Grey1;
  picture::write_png(file, format, [&](int y, uint8_t* row) {
    // The loop below only sets bits, so the row has to start out dark.
    for (int i = 0; i < ScreenDots::WIDTH / 8; ++i) row[i] = 0;
    // The leftmost dot is the top bit: x = 10 sets 0x20 in row[1].
    for (int x = 0; x < ScreenDots::WIDTH; ++x)
      if (dots.at(x, y)) row[x / 8] = uint8_t(row[x / 8] | (0x80 >> (x & 7)));
  });
}

void write_picture_png(const std::filesystem::path& file, const uint32_t* pixels, int width,
                       int height) {
  picture::PngFormat format;
  format.width = width;
  format.height = height;
  format.pixels = picture::PngPixels::Rgb8;
  picture::write_png(file, format, [&](int y, uint8_t* row) {
    // Widened before multiplying, so that the offset of a late row in a large picture does not
    // overflow an int.
    const uint32_t* from = pixels + size_t(y) * size_t(width);
    for (int x = 0; x < width; ++x) {
      // The top byte, alpha, is dropped: 0xFF102030 is stored as 10 20 30.
      row[3 * x] = uint8_t(from[x] >> 16);
      row[3 * x + 1] = uint8_t(from[x] >> 8);
      row[3 * x + 2] = uint8_t(from[x]);
    }
  });
}

ScreenDots read_screen_png(const std::filesystem::path& file) {
  ScreenDots dots;
  picture::PngReading reading;
  // The size is checked because set() does not check its coordinates: a larger picture would write
  // past the dots.
  reading.header = [&](const picture::PngHeader& h) {
    if (h.width != ScreenDots::WIDTH || h.height != ScreenDots::HEIGHT)
      throw PngError(file.string() + " is not a picture of 640 x 200 pixels");
  };
  reading.row = [&](int y, const uint8_t* grey_alpha) {
    // Each pixel is two bytes, grey then alpha; grey 128 is lit, 127 dark.
    for (int x = 0; x < ScreenDots::WIDTH; ++x) dots.set(x, y, grey_alpha[2 * x] >= 128);
  };
  picture::read_png(file, picture::PngLimits{}, reading);
  return dots;
}

}  // namespace host
