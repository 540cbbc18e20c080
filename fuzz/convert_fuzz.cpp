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

#include <algorithm>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <span>
#include <string>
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

// A PNG as other programs write it, of any colour type and bit depth.
struct PngKind {
  int colour_type;
  int bit_depth;
  bool interlaced = false;
  bool transparency = false;  // a tRNS chunk
  bool texts = false;         // text chunks of each kind, the icon rectangle among them
};

void to_vector(png_structp png, png_bytep data, std::size_t length) {
  auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}

int channels_of(int colour_type) {
  switch (colour_type) {
    case PNG_COLOR_TYPE_GRAY_ALPHA: return 2;
    case PNG_COLOR_TYPE_RGB: return 3;
    case PNG_COLOR_TYPE_RGB_ALPHA: return 4;
    default: return 1;
  }
}

void write_kind(png_structp png, png_infop info, const PngKind& k, png_uint_32 width, png_uint_32 height,
                std::vector<uint8_t>& out) {
  if (setjmp(png_jmpbuf(png))) return out.clear();
  png_set_write_fn(png, &out, to_vector, nullptr);
  png_set_IHDR(png, info, width, height, k.bit_depth, k.colour_type,
               k.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_color palette[256];
  png_byte alphas[256];
  for (int i = 0; i < 256; ++i) {
    palette[i] = {png_byte(i * 3), png_byte(255 - i), png_byte(i * 7)};
    alphas[i] = png_byte(i * 5);
  }
  if (k.colour_type == PNG_COLOR_TYPE_PALETTE) png_set_PLTE(png, info, palette, 1 << k.bit_depth);
  png_color_16 key{};
  key.gray = key.red = key.green = key.blue = png_uint_16((1 << k.bit_depth) - 1);
  if (k.transparency) png_set_tRNS(png, info, alphas, 1 << std::min(k.bit_depth, 8), &key);
  std::string rect = "8 328 8 328 8 8 190 190";
  png_text texts[3] = {};
  const char* keys[] = {convert::ICON_RECT_KEYWORD, "Comment", "Title"};
  const int compressions[] = {PNG_TEXT_COMPRESSION_NONE, PNG_TEXT_COMPRESSION_zTXt, PNG_ITXT_COMPRESSION_NONE};
  for (int i = 0; i < 3; ++i) {
    texts[i].compression = compressions[i];
    texts[i].key = const_cast<char*>(keys[i]);
    texts[i].text = rect.data();
  }
  if (k.texts) png_set_text(png, info, texts, 3);
  png_write_info(png, info);
  const std::size_t row_bytes = (std::size_t(width) * channels_of(k.colour_type) * k.bit_depth + 7) / 8;
  std::vector<png_byte> row(row_bytes);
  const int passes = png_set_interlace_handling(png);
  for (int pass = 0; pass < passes; ++pass)
    for (png_uint_32 y = 0; y < height; ++y) {
      for (std::size_t i = 0; i < row_bytes; ++i) row[i] = png_byte(i * 29 + y * 11);
      png_write_row(png, row.data());
    }
  png_write_end(png, nullptr);
}

std::vector<uint8_t> png_kind(const PngKind& k, png_uint_32 width = 13, png_uint_32 height = 9) {
  std::vector<uint8_t> out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (info) write_kind(png, info, k, width, height, out);
  png_destroy_write_struct(&png, &info);
  return out;
}

// A small PNG whose header claims `width` x `height` pixels.
std::vector<uint8_t> claimed_size(uint32_t width, uint32_t height) {
  std::vector<uint8_t> png = png_kind({PNG_COLOR_TYPE_GRAY, 8}, 1, 1);
  for (int i = 0; i < 4; ++i) {
    png[16 + i] = uint8_t(width >> (24 - 8 * i));
    png[20 + i] = uint8_t(height >> (24 - 8 * i));
  }
  fix_checksums(png);
  return png;
}

std::vector<uint8_t> cut(std::vector<uint8_t> bytes, std::size_t keep) {
  bytes.resize(std::min(keep, bytes.size()));
  return bytes;
}

std::vector<uint8_t> icon_words(std::initializer_list<int> words, std::size_t row_bytes) {
  std::vector<uint8_t> file;
  for (int w : words) {
    file.push_back(uint8_t(w));
    file.push_back(uint8_t(w >> 8));
  }
  file.insert(file.end(), row_bytes, 0x3C);
  return file;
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

// A page, a screen and an icon as the converter writes them, and each cut
// short or out of bounds; a PNG of every colour type and bit depth,
// interlaced, with transparency and with text chunks; PNGs too large, cut
// short, and not PNGs.
std::vector<std::vector<uint8_t>> vello_fuzz_seeds() {
  convert::Bitmap page(convert::PAGE_WIDTH, convert::PAGE_HEIGHT);
  for (int i = 0; i < 600; ++i) page.set(i, i);
  convert::IconFile icon{convert::icon_rect_at(8, 8, 24, 5), convert::Bitmap(24, 5)};
  icon.rows.set(3, 3);
  convert::PngLook with_rect;
  with_rect.icon_rect = convert::icon_rect_text(icon.rect);
  with_rect.dpi_x = with_rect.dpi_y = 120;
  const std::vector<uint8_t> page_file = convert::write_page_file(page);
  std::vector<std::vector<uint8_t>> seeds{
      page_file,
      cut(page_file, page_file.size() - 1),
      cut(page_file, convert::PAGE_HEADER_BYTES - 1),
      convert::write_screen_file(convert::Bitmap(convert::SCREEN_WIDTH, convert::SCREEN_HEIGHT)),
      std::vector<uint8_t>(convert::SCREEN_READ_LIMIT, 0x11),
      std::vector<uint8_t>(convert::SCREEN_READ_LIMIT + 1, 0x22),
      convert::write_icon_file(icon),
      icon_words({-8, 8, -8, 8, 0, 0, 4, 4, convert::ICON_FILE_MAGIC}, 4),
      icon_words({0, 648, 0, 648, 0, 0, 4, 4, convert::ICON_FILE_MAGIC}, 400),
      icon_words({16, 8, 16, 8, 0, 0, 4, 4, convert::ICON_FILE_MAGIC}, 4),
      icon_words({8, 8, 8, 8, 0, 0, 4, 4, convert::ICON_FILE_MAGIC}, 4),
      icon_words({8, 32, 8, 32, 0, 0, 9, 9, convert::ICON_FILE_MAGIC}, 20),
      icon_words({8, 32, 8, 32, 0, 0, 9, 9, 1234}, 27),
      png_of(icon.rows, with_rect),
      claimed_size(10000, 10000),
      claimed_size(0, 5),
      cut(png_of(icon.rows, with_rect), 60),
      std::vector<uint8_t>{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13, 'I', 'H', 'D', 'R'},
  };
  const PngKind kinds[] = {
      {PNG_COLOR_TYPE_GRAY, 1},       {PNG_COLOR_TYPE_GRAY, 2, false, true},
      {PNG_COLOR_TYPE_GRAY, 4, true}, {PNG_COLOR_TYPE_GRAY, 8, false, true, true},
      {PNG_COLOR_TYPE_GRAY, 16, true, true},
      {PNG_COLOR_TYPE_PALETTE, 1, false, true}, {PNG_COLOR_TYPE_PALETTE, 2},
      {PNG_COLOR_TYPE_PALETTE, 4, true, true},  {PNG_COLOR_TYPE_PALETTE, 8, false, false, true},
      {PNG_COLOR_TYPE_RGB, 8, false, true},     {PNG_COLOR_TYPE_RGB, 16, true},
      {PNG_COLOR_TYPE_GRAY_ALPHA, 8, true},     {PNG_COLOR_TYPE_GRAY_ALPHA, 16},
      {PNG_COLOR_TYPE_RGB_ALPHA, 8, false, false, true}, {PNG_COLOR_TYPE_RGB_ALPHA, 16, true},
  };
  for (const PngKind& k : kinds) seeds.push_back(png_kind(k));
  return seeds;
}
