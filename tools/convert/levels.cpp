// SPDX-License-Identifier: MIT
#include "tools/convert/levels.h"

#include <algorithm>
#include <string>

#include "tools/convert/errors.h"

namespace convert {
namespace {

// libpng's grey for a colour pixel (no gamma correction asked): a grey
// pixel keeps its value; a coloured one takes the weighted sum, cut short
// rather than rounded, as libpng's 8-bit conversion does.
uint8_t grey_of(const uint8_t* rgb) {
  if (rgb[0] == rgb[1] && rgb[0] == rgb[2]) return rgb[0];
  return uint8_t((6968 * rgb[0] + 23434 * rgb[1] + 2366 * rgb[2]) >> 15);
}

}  // namespace

Levels::Levels(Rgb ink, Rgb paper) {
  const int yi = luminance(ink), yp = luminance(paper);
  for (int alpha = 0; alpha < 256; ++alpha)
    for (int grey = 0; grey < 256; ++grey) {
      const int y = (alpha * grey + (255 - alpha) * yp + 127) / 255;
      const int level = ((y - yi) * 255 * 2 + (yp - yi)) / ((yp - yi) * 2);
      table_[std::size_t(grey * 256 + alpha)] = uint8_t(std::clamp(level, 0, 255));
    }
}

void Levels::row(PixelLayout layout, const uint8_t* pixels, uint8_t* levels, int width) const {
  if (layout == PixelLayout::GreyAlpha) {
    for (int x = 0; x < width; ++x, pixels += 2) levels[x] = of(pixels[0], pixels[1]);
    return;
  }
  for (int x = 0; x < width; ++x, pixels += 4)
    levels[x] = of(grey_of(pixels), pixels[3]);
}

GreyPicture levels_of(PixelLayout layout, std::span<const uint8_t> pixels, int width, int height,
                      const Levels& levels) {
  const std::size_t row_bytes = std::size_t(width) * std::size_t(bytes_per_pixel(layout));
  if (width < 0 || height < 0 || pixels.size() != row_bytes * std::size_t(height))
    throw FileError("the picture's pixels do not match its size (" + std::to_string(width) + " x " +
                    std::to_string(height) + ")");
  GreyPicture picture(width, height);
  if (width == 0) return picture;
  for (int y = 0; y < height; ++y)
    levels.row(layout, pixels.data() + std::size_t(y) * row_bytes, &picture.at(0, y), width);
  return picture;
}

}  // namespace convert
