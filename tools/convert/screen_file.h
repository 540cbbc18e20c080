// SPDX-License-Identifier: MIT
#pragma once
// Screen files (.scn): 16384 bytes laid out as CGA memory in its 640 x 200
// two-colour mode: the 100 even lines of 80 bytes, 192 bytes of filler,
// the 100 odd lines, 192 bytes of filler.

#include <cstdint>
#include <span>
#include <vector>

#include "tools/convert/bitmap.h"

namespace convert {

constexpr int SCREEN_WIDTH = 640;
constexpr int SCREEN_HEIGHT = 200;
constexpr std::size_t SCREEN_FILE_BYTES = 16384;
// The program reads at most this much and uses the last 16384 bytes, so a
// picture saved from memory with a short header in front loads as well.
constexpr std::size_t SCREEN_READ_LIMIT = 16512;

// A 640 x 200 picture from a file of 16384 to 16512 bytes (the last 16384
// count); any other length is a FileError. The fillers are ignored.
Bitmap read_screen_file(std::span<const uint8_t> file);

// The 16384 bytes of a screen file for a 640 x 200 picture, fillers zero.
std::vector<uint8_t> write_screen_file(const Bitmap& screen);

}  // namespace convert
