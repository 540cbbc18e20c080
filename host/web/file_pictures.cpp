// SPDX-License-Identifier: MIT
#include "host/web/file_pictures.h"

#include <cstdio>
#include <optional>
#include <vector>

#include "host/transfer/file_kind.h"
#include "tools/convert/aspect.h"
#include "tools/convert/errors.h"
#include "tools/convert/input_files.h"
#include "tools/convert/page_file.h"

namespace host::web {
namespace {

// As the canvas takes them in a little-endian word: 0xAABBGGRR.
constexpr uint32_t INK = 0xFF000000u;
constexpr uint32_t PAPER = 0xFFFFFFFFu;

// No picture file of the program is longer than a page file can be.
constexpr std::size_t PICTURE_FILE_MAX_BYTES = convert::PAGE_FILE_MAX_BYTES + convert::PAGE_BLOCK_BYTES;

// The converter's kind of a file on the drive, told as a file brought in
// is told (by its contents where they say it); nothing for other files.
std::optional<convert::Kind> picture_kind(const std::filesystem::path& file) {
  std::vector<uint8_t> bytes(PICTURE_FILE_MAX_BYTES + 1);
  {
    const convert::File f = convert::open_input(file);
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), f.get()));
  }
  if (bytes.size() > PICTURE_FILE_MAX_BYTES) return std::nullopt;
  switch (transfer::kind_of(file.filename().string(), bytes)) {
    case transfer::FileKind::Page: return convert::Kind::Page;
    case transfer::FileKind::Screen: return convert::Kind::Screen;
    case transfer::FileKind::Icon: return convert::Kind::Icon;
    default: return std::nullopt;
  }
}

}  // namespace

CanvasPicture canvas_picture(const convert::Bitmap& dots, convert::Kind kind, bool aspect) {
  const convert::Bitmap shown = aspect ? convert::at_aspect(dots, kind) : dots;
  CanvasPicture p{shown.width, shown.height, {}};
  p.pixels.reserve(std::size_t(shown.width) * std::size_t(shown.height));
  for (int y = 0; y < shown.height; ++y)
    for (int x = 0; x < shown.width; ++x) p.pixels.push_back(shown.at(x, y) ? INK : PAPER);
  return p;
}

CanvasPicture file_picture(const std::filesystem::path& file, bool aspect) {
  const std::optional<convert::Kind> kind = picture_kind(file);
  if (!kind) throw convert::FileError("not a page, screen or icon file");
  return canvas_picture(convert::read_dots(file, *kind).bitmap, *kind, aspect);
}

CanvasPicture screen_picture(const ScreenDots& screen, bool aspect) {
  convert::Bitmap dots(ScreenDots::WIDTH, ScreenDots::HEIGHT);
  for (int y = 0; y < ScreenDots::HEIGHT; ++y)
    for (int x = 0; x < ScreenDots::WIDTH; ++x)
      if (screen.at(x, y)) dots.set(x, y);
  return canvas_picture(dots, convert::Kind::Screen, aspect);
}

}  // namespace host::web
