// SPDX-License-Identifier: MIT
#pragma once
// PNG pictures in and out, through libpng.
//
// In: any PNG (grey, grey with alpha, palette, colour, colour with alpha,
// 1 to 16 bits, interlaced or not) becomes levels between the ink colour
// and the paper colour; a transparent pixel is paper. Out: one bit a pixel
// as a two-colour palette picture (0 paper, 1 ink).

#include <cstdio>
#include <optional>
#include <string>

#include "tools/convert/bitmap.h"
#include "tools/convert/colour.h"
#include "tools/convert/grey_picture.h"

namespace convert {

// The most pixels a picture read may have (a scan of a letter-size sheet
// at 600 dots per inch has 34 million).
constexpr long long PNG_MAX_PIXELS = 64LL * 1000 * 1000;
// The most bytes one chunk other than the picture data may hold.
constexpr std::size_t PNG_CHUNK_MAX_BYTES = 4 * 1024 * 1024;

// The text chunk that carries an icon's rectangle.
inline constexpr const char* ICON_RECT_KEYWORD = "Vellomatic icon rectangle";

struct PngPicture {
  GreyPicture picture;
  std::optional<std::string> icon_rect;  // the text of ICON_RECT_KEYWORD, when there
};

// A FileError says what is wrong: not a PNG, damaged or cut short, too large.
// `ink` and `paper` must differ in luminance.
PngPicture read_png(std::FILE* in, Rgb ink, Rgb paper);

struct PngLook {
  Rgb ink = BLACK;
  Rgb paper = WHITE;
  int dpi_x = 0, dpi_y = 0;              // a physical size when not 0
  std::optional<std::string> icon_rect;  // written as ICON_RECT_KEYWORD
};

// A FileError when the file cannot be written.
void write_png(std::FILE* out, const Bitmap& dots, const PngLook& look);

}  // namespace convert
