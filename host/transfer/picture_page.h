// SPDX-License-Identifier: MIT
#pragma once
// A decoded picture made a page, by the same code as vellomatic-convert:
// a PNG dropped on the window (decoded by picture/'s reader) and a PNG or
// JPEG brought into the web page (decoded by the browser) become the page
// file that `vellomatic-convert PICTURE.png PAGE.pag` with the same options
// writes. Ink is black and paper white; a transparent pixel is paper.

#include <cstdint>
#include <span>
#include <vector>

#include "tools/convert/bitmap.h"
#include "tools/convert/levels.h"
#include "tools/convert/picture_dots.h"

namespace transfer {

// The decoded pixels, row by row without gaps: 2 bytes a pixel (grey,
// alpha) or 4 (red, green, blue, alpha).
struct Raster {
  int width = 0, height = 0;
  convert::PixelLayout layout = convert::PixelLayout::Rgba;
  std::span<const uint8_t> pixels;
};

// The most pixels a picture brought in may have, as for vellomatic-convert.
constexpr long long PICTURE_MAX_PIXELS = 64LL * 1000 * 1000;

// The 960 x 696 page the picture makes (for a preview of the dots before
// the page is kept). The options' defaults are the converter's: threshold
// 50 %, no dither, the picture at the top left, a picture larger than the
// page refused unless `fit` or `crop` is set. Throws TransferError when the
// raster is empty, too large, does not match its size or does not fit.
convert::Bitmap picture_page(const Raster& raster, const convert::PictureOptions& options = {});

// The bytes of the page file for that page.
std::vector<uint8_t> picture_page_file(const Raster& raster, const convert::PictureOptions& options = {});

}  // namespace transfer
