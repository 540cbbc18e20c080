// SPDX-License-Identifier: MIT
#pragma once
// Screen pictures as PNG files: 640 x 200 pixels, one pixel per dot, one
// bit a pixel (grey scale; 1 is a lit dot, shown white); and the window's
// screenshots, scaled pictures in colour.

#include <cstdint>
#include <filesystem>
#include "host/screen/screen_dots.h"
#include "picture/png_error.h"

namespace host {

using picture::PngError;

void write_screen_png(const std::filesystem::path& file, const ScreenDots& dots);
// A picture of 0xAARRGGBB pixels, `width` a row, as 8-bit RGB.
void write_picture_png(const std::filesystem::path& file, const uint32_t* pixels, int width,
                       int height);
// Reads a picture of exactly 640 x 200 pixels; any other is a PngError.
// A pixel counts as lit when it is brighter than half (its alpha aside).
ScreenDots read_screen_png(const std::filesystem::path& file);

}  // namespace host
