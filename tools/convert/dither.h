// SPDX-License-Identifier: MIT
#pragma once
// The three ways a picture of levels becomes one bit a pixel. A dot is
// printed where the picture is nearer the ink: a level of 0 is always a
// dot, 255 never.

#include "tools/convert/bitmap.h"
#include "tools/convert/grey_picture.h"

namespace convert {

enum class Dither { None, Bayer, Floyd };

// A dot wherever the level is below `percent` % of the way to the paper
// (0: no dot at all, 100: a dot wherever the pixel is not paper).
Bitmap threshold(const GreyPicture& picture, int percent);

// An ordered dither with the 8 x 8 Bayer matrix: flat areas become even
// patterns of 65 steps.
Bitmap dither_bayer(const GreyPicture& picture);

// Floyd-Steinberg error diffusion, row by row from the left: what each
// pixel's dot or no dot gets wrong is passed on to its neighbours to the
// right and below (7, 3, 5, 1 sixteenths).
Bitmap dither_floyd(const GreyPicture& picture);

Bitmap to_dots(const GreyPicture& picture, Dither dither, int threshold_percent);

}  // namespace convert
