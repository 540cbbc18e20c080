// SPDX-License-Identifier: MIT
#include "tools/convert/dither.h"

#include <vector>

namespace convert {
namespace {

constexpr int BAYER[8][8] = {
    {0, 32, 8, 40, 2, 34, 10, 42},  {48, 16, 56, 24, 50, 18, 58, 26},
    {12, 44, 4, 36, 14, 46, 6, 38}, {60, 28, 52, 20, 62, 30, 54, 22},
    {3, 35, 11, 43, 1, 33, 9, 41},  {51, 19, 59, 27, 49, 17, 57, 25},
    {15, 47, 7, 39, 13, 45, 5, 37}, {63, 31, 55, 23, 61, 29, 53, 21},
};

}  // namespace

Bitmap threshold(const GreyPicture& picture, int percent) {
  Bitmap dots(picture.width, picture.height);
  for (int y = 0; y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x)
      if (picture.at(x, y) * 100 < percent * 255) dots.set(x, y);
  return dots;
}

// Cell value b stands for the threshold (b + 1/2) / 64 of the way from ink
// to paper, so a level L prints in the cells whose threshold is above it.
Bitmap dither_bayer(const GreyPicture& picture) {
  Bitmap dots(picture.width, picture.height);
  for (int y = 0; y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x)
      if (picture.at(x, y) * 64 < BAYER[y & 7][x & 7] * 255 + 128) dots.set(x, y);
  return dots;
}

// Levels are carried in sixteenths so the shares of an error add up to the
// whole error exactly.
Bitmap dither_floyd(const GreyPicture& picture) {
  Bitmap dots(picture.width, picture.height);
  const std::size_t w = std::size_t(picture.width);
  std::vector<int> here(w + 2, 0), below(w + 2, 0);  // one spare each side
  for (int y = 0; y < picture.height; ++y) {
    for (std::size_t i = 0; i < w; ++i) {
      const int value = picture.at(int(i), y) * 16 + here[i + 1];
      const bool dot = value < 128 * 16;
      if (dot) dots.set(int(i), y);
      const int error = value - (dot ? 0 : 255 * 16);
      const int right = error * 7 / 16, below_left = error * 3 / 16, straight = error * 5 / 16;
      here[i + 2] += right;
      below[i] += below_left;
      below[i + 1] += straight;
      below[i + 2] += error - right - below_left - straight;
    }
    here.swap(below);
    std::fill(below.begin(), below.end(), 0);
  }
  return dots;
}

Bitmap to_dots(const GreyPicture& picture, Dither dither, int threshold_percent) {
  switch (dither) {
    case Dither::Bayer: return dither_bayer(picture);
    case Dither::Floyd: return dither_floyd(picture);
    case Dither::None: break;
  }
  return threshold(picture, threshold_percent);
}

}  // namespace convert
