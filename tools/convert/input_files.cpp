// SPDX-License-Identifier: MIT
#include "tools/convert/input_files.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "tools/convert/errors.h"
#include "tools/convert/page_file.h"
#include "tools/convert/screen_file.h"

namespace convert {

// Opens an input and reads a page, screen or icon into Dots. read_dots picks the byte limit and
// the reader for the kind, and read_bytes fetches no more than that limit. Folders are asked for
// first because on some systems fopen opens one for reading and only the read fails.
File open_input(const std::filesystem::path& file) {
  std::error_code ec;
  if (std::filesystem::is_directory(file, ec)) throw FileError("is a folder, not a file");
  File f(std::fopen(file.c_str(), "rb"));
  if (!f) throw FileError(std::string("cannot read: ") + std::strerror(errno));
  return f;
}

namespace {

// At most `limit` bytes of the file.
std::vector<uint8_t> read_bytes(const std::filesystem::path& file, std::size_t limit) {
  File f = open_input(file);
  std::vector<uint8_t> bytes(limit);
  const std::size_t n = std::fread(bytes.data(), 1, limit, f.get());
  if (std::ferror(f.get())) throw FileError(std::string("cannot read: ") + std::strerror(errno));
  bytes.resize(n);
  return bytes;
}

}  // namespace

Dots read_dots(const std::filesystem::path& file, Kind kind) {
  switch (kind) {
    case Kind::Page: return {read_page_file(read_bytes(file, PAGE_FILE_MAX_BYTES)), {}};
    // One byte more than the limit is asked for, so a file that is too long reaches the reader
    // longer than SCREEN_READ_LIMIT instead of looking complete.
    case Kind::Screen: return {read_screen_file(read_bytes(file, SCREEN_READ_LIMIT + 1)), {}};
    case Kind::Icon: {
      // The largest icon covers the whole screen, so the header and one screen of rows are enough.
      IconFile icon = read_icon_file(read_bytes(file, ICON_HEADER_BYTES + SCREEN_WIDTH / 8 * SCREEN_HEIGHT));
      return {std::move(icon.rows), icon.rect};
    }
    // A PNG is not read here but by dots_from_png; asked for one, this returns empty Dots.
    case Kind::Png: break;
  }
  return {};
}

}  // namespace convert
