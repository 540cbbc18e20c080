// SPDX-License-Identifier: MIT
// The files vellomatic-convert reads: whatever the bytes, the page, screen
// and icon readers and the PNG reader end with a picture or a FileError,
// never a crash, and take memory only in proportion to what they read
// (a PNG at most its pixel limit).
//
// The mutations would break a PNG's chunk checksums, which libpng checks
// first; the harness puts them right again so the bytes reach the chunk
// parsers and the decompression behind them.

#include <png.h>
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <vector>

#include "fuzz/seeds.h"
#include "tools/convert/errors.h"
#include "tools/convert/icon_file.h"
#include "tools/convert/page_file.h"
#include "tools/convert/png_picture.h"
#include "tools/convert/screen_file.h"

namespace {

uint32_t big_endian(const uint8_t* p) { return uint32_t(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3]; }

void fix_checksums(std::vector<uint8_t>& png) {
  for (std::size_t at = 8; at + 12 <= png.size();) {
    const uint32_t length = big_endian(&png[at]);
    if (length > png.size() - at - 12) break;
    const uint32_t crc = uint32_t(crc32(0, &png[at + 4], uInt(length + 4)));
    uint8_t* out = &png[at + 8 + length];
    out[0] = uint8_t(crc >> 24), out[1] = uint8_t(crc >> 16), out[2] = uint8_t(crc >> 8), out[3] = uint8_t(crc);
    at += 12 + length;
  }
}

template <class Read>
void expect_picture_or_error(Read read) {
  try {
    read();
  } catch (const convert::FileError&) {
  }
}

void read_png(const uint8_t* data, size_t size) {
  if (size == 0) return;  // fmemopen takes no empty buffer
  std::vector<uint8_t> bytes(data, data + size);
  fix_checksums(bytes);
  std::FILE* f = fmemopen(bytes.data(), bytes.size(), "rb");
  if (!f) return;
  expect_picture_or_error([&] { convert::read_png(f, convert::BLACK, convert::WHITE); });
  std::fclose(f);
}

std::vector<uint8_t> png_of(const convert::Bitmap& dots, const convert::PngLook& look) {
  char* data = nullptr;
  std::size_t size = 0;
  std::FILE* f = open_memstream(&data, &size);
  convert::write_png(f, dots, look);
  std::fclose(f);
  std::vector<uint8_t> bytes(data, data + size);
  std::free(data);
  return bytes;
}

// A grey picture with alpha, interlaced, as other programs write them.
std::vector<uint8_t> interlaced_grey_alpha() {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = 9;
  image.height = 7;
  image.format = PNG_FORMAT_GA;
  std::vector<uint8_t> pixels(9 * 7 * 2);
  for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = uint8_t(i * 37);
  std::vector<uint8_t> out(4096);
  png_alloc_size_t size = out.size();
  if (!png_image_write_to_memory(&image, out.data(), &size, 0, pixels.data(), 0, nullptr)) return {};
  out.resize(size);
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> bytes(data, size);
  expect_picture_or_error([&] { convert::read_page_file(bytes); });
  expect_picture_or_error([&] { convert::read_screen_file(bytes); });
  expect_picture_or_error([&] { convert::read_icon_file(bytes); });
  read_png(data, size);
  return 0;
}

std::vector<std::vector<uint8_t>> vello_fuzz_seeds() {
  convert::Bitmap page(convert::PAGE_WIDTH, convert::PAGE_HEIGHT);
  for (int i = 0; i < 600; ++i) page.set(i, i);
  convert::IconFile icon{convert::icon_rect_at(8, 8, 24, 5), convert::Bitmap(24, 5)};
  icon.rows.set(3, 3);
  convert::PngLook with_rect;
  with_rect.icon_rect = convert::icon_rect_text(icon.rect);
  return {
      convert::write_page_file(page),
      convert::write_screen_file(convert::Bitmap(convert::SCREEN_WIDTH, convert::SCREEN_HEIGHT)),
      convert::write_icon_file(icon),
      png_of(icon.rows, with_rect),
      interlaced_grey_alpha(),
  };
}
