// SPDX-License-Identifier: MIT
#pragma once
// Decoded pixels made levels: how far each lies from the ink colour (0)
// towards the paper colour (255), the pixel laid over the paper first, so a
// transparent pixel is paper. The pixels come as 8-bit grey and alpha pairs
// (what the PNG reader gives) or as red, green, blue and alpha (what a
// browser's decoder gives); colour is made grey with the weights libpng
// uses, so both give the same levels for one picture.

#include <array>
#include <cstdint>
#include <span>

#include "tools/convert/colour.h"
#include "tools/convert/grey_picture.h"

namespace convert {

enum class PixelLayout { GreyAlpha, Rgba };

constexpr int bytes_per_pixel(PixelLayout layout) { return layout == PixelLayout::GreyAlpha ? 2 : 4; }

class Levels {
 public:
  // `ink` and `paper` must differ in luminance.
  Levels(Rgb ink, Rgb paper);

  uint8_t of(uint8_t grey, uint8_t alpha) const { return table_[std::size_t(grey * 256 + alpha)]; }
  // One row of `width` pixels into `levels`.
  void row(PixelLayout layout, const uint8_t* pixels, uint8_t* levels, int width) const;

 private:
  std::array<uint8_t, 256 * 256> table_{};  // by grey and alpha
};

// A whole decoded picture, `width` x `height` pixels row by row without
// gaps; a FileError when `pixels` does not hold exactly that many.
GreyPicture levels_of(PixelLayout layout, std::span<const uint8_t> pixels, int width, int height,
                      const Levels& levels);

}  // namespace convert
