// SPDX-License-Identifier: MIT
#include "tools/convert/screen_file.h"

#include <cstring>
#include <string>

#include "tools/convert/errors.h"

namespace convert {
namespace {

constexpr int LINE_BYTES = SCREEN_WIDTH / 8;
constexpr std::size_t ODD_LINES = 8192;

std::size_t line_offset(int y) {
  return (y % 2 ? ODD_LINES : 0) + std::size_t(y / 2) * LINE_BYTES;
}

}  // namespace

// The reader is handed at most one byte more than the limit, so a longer
// file is told as longer, not by the count it was cut to.
Bitmap read_screen_file(std::span<const uint8_t> file) {
  if (file.size() < SCREEN_FILE_BYTES || file.size() > SCREEN_READ_LIMIT) {
    const std::string size = file.size() > SCREEN_READ_LIMIT
                                 ? "more than " + std::to_string(SCREEN_READ_LIMIT)
                                 : std::to_string(file.size());
    throw FileError("not a screen file: " + size +
                    " bytes (a screen file has 16384, or up to 16512 with a header)");
  }
  const uint8_t* cga = file.data() + (file.size() - SCREEN_FILE_BYTES);
  Bitmap screen(SCREEN_WIDTH, SCREEN_HEIGHT);
  for (int y = 0; y < SCREEN_HEIGHT; ++y) std::memcpy(screen.row(y), cga + line_offset(y), LINE_BYTES);
  return screen;
}

std::vector<uint8_t> write_screen_file(const Bitmap& screen) {
  // Bytes 8000..8191 and 16192..16383 keep this zero, as no line lands there.
  std::vector<uint8_t> file(SCREEN_FILE_BYTES, 0);
  for (int y = 0; y < SCREEN_HEIGHT; ++y) std::memcpy(file.data() + line_offset(y), screen.row(y), LINE_BYTES);
  return file;
}

}  // namespace convert
