// SPDX-License-Identifier: MIT
#include "tests/tools_convert/png_maker.h"

#include <csetjmp>
#include <cstdio>
#include <map>
#include <stdexcept>
#include <tuple>
#include <vector>

namespace convert::testing {
namespace {

// Makes PNG pictures for tests through libpng from a function that gives each pixel in 16-bit
// channels, and reads pictures back as plain colour numbers. make_png writes the header first,
// with a palette collected from the pixels if the kind asks for one, then packs rows in memory at
// the wanted depth and hands them over together. For a palette picture it asks for each pixel
// twice, so the function must give the same answer both times. Channels lose their low bits on the
// way down: 0xFFFF becomes 15 at depth 4. The failures tested for are thrown as
// std::runtime_error.
uint16_t scaled(uint16_t v, int depth) { return uint16_t(v >> (16 - depth)); }

// Packs samples of `depth` bits into a row, most significant first.
void put_sample(std::vector<png_byte>& row, std::size_t index, uint16_t value, int depth) {
  // PNG stores 16-bit samples high byte first, whatever the order of the host.
  if (depth == 16) {
    row[index * 2] = png_byte(value >> 8);
    row[index * 2 + 1] = png_byte(value);
  } else if (depth == 8) {
    row[index] = png_byte(value);
  } else {
    // Small samples share a byte: at depth 2, index 5 starts at bit 10, so it goes in byte 1
    // shifted left by 8 - 2 - 2 = 4. The OR keeps the neighbours already there and relies on the
    // row starting as zeros.
    const std::size_t bit = index * std::size_t(depth);
    row[bit / 8] = png_byte(row[bit / 8] | value << (8 - depth - int(bit % 8)));
  }
}

// Owns the libpng structs and the file, so that a return and a throw both release them. The file
// is closed by the time make_png returns, and a test can read it at once.
struct Writer {
  png_structp png = nullptr;
  png_infop info = nullptr;
  std::FILE* f = nullptr;
  ~Writer() {
    png_destroy_write_struct(&png, &info);
    if (f) std::fclose(f);
  }
};

}  // namespace

void make_png(const std::filesystem::path& file, int width, int height, const PngKind& kind,
              const std::function<Rgba16(int x, int y)>& pixel) {
  Writer w;
  w.f = std::fopen(file.c_str(), "wb");
  w.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  w.info = png_create_info_struct(w.png);
  // The null tests come before setjmp because png_jmpbuf needs a live write struct.
  if (!w.f || !w.png || !w.info || setjmp(png_jmpbuf(w.png))) throw std::runtime_error("make_png failed");
  png_init_io(w.png, w.f);
  png_set_IHDR(w.png, w.info, png_uint_32(width), png_uint_32(height), kind.bit_depth, kind.colour_type,
               kind.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  // A palette of the picture's colours, with their alpha in tRNS.
  std::map<std::tuple<int, int, int, int>, int> index_of;
  std::vector<png_color> palette;
  std::vector<png_byte> alphas;
  const bool has_palette = kind.colour_type == PNG_COLOR_TYPE_PALETTE;
  // Colours are told apart by the top 8 bits of each channel, alpha included, and numbered in the
  // order they first appear.
  if (has_palette) {
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        const Rgba16 p = pixel(x, y);
        const auto key = std::make_tuple(p.r >> 8, p.g >> 8, p.b >> 8, p.a >> 8);
        // emplace adds nothing for a colour already seen; a new one gets the palette's size before
        // the push, which is its own index.
        if (index_of.emplace(key, int(palette.size())).second) {
          palette.push_back({png_byte(p.r >> 8), png_byte(p.g >> 8), png_byte(p.b >> 8)});
          alphas.push_back(png_byte(p.a >> 8));
        }
      }
    // An index has to fit in one sample: depth 4 leaves room for 16 colours.
    if (palette.size() > (1u << kind.bit_depth)) throw std::runtime_error("too many colours");
    png_set_PLTE(w.png, w.info, palette.data(), int(palette.size()));
    png_set_tRNS(w.png, w.info, alphas.data(), int(alphas.size()), nullptr);
  }
  png_write_info(w.png, w.info);
  const int channels = png_get_channels(w.png, w.info);
  // Rounded up to whole bytes: 3 pixels of one 2-bit channel are 6 bits and take 1 byte.
  const std::size_t row_bytes = (std::size_t(width) * std::size_t(channels) * std::size_t(kind.bit_depth) + 7) / 8;
  std::vector<std::vector<png_byte>> rows(std::size_t(height), std::vector<png_byte>(row_bytes, 0));
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const Rgba16 p = pixel(x, y);
      std::vector<png_byte>& row = rows[std::size_t(y)];
      const std::size_t at = std::size_t(x) * std::size_t(channels);
      const int d = kind.bit_depth;
      // The weights add up to 32768, so the shift by 15 keeps white at 0xFFFF, and the largest sum
      // still fits in 32 bits.
      const uint16_t grey = uint16_t((p.r * 6968u + p.g * 23434u + p.b * 2366u) >> 15);
      switch (kind.colour_type) {
        case PNG_COLOR_TYPE_PALETTE:
          // The index goes in unscaled, since it is a number and not a brightness.
          put_sample(row, at, uint16_t(index_of[std::make_tuple(p.r >> 8, p.g >> 8, p.b >> 8, p.a >> 8)]), d);
          break;
        case PNG_COLOR_TYPE_GRAY: put_sample(row, at, scaled(grey, d), d); break;
        case PNG_COLOR_TYPE_GRAY_ALPHA:
          put_sample(row, at, scaled(grey, d), d);
          put_sample(row, at + 1, scaled(p.a, d), d);
          break;
        default:
          put_sample(row, at, scaled(p.r, d), d);
          put_sample(row, at + 1, scaled(p.g, d), d);
          put_sample(row, at + 2, scaled(p.b, d), d);
          if (kind.colour_type == PNG_COLOR_TYPE_RGBA) put_sample(row, at + 3, scaled(p.a, d), d);
      }
    }
  std::vector<png_bytep> pointers;
  for (auto& row : rows) pointers.push_back(row.data());
  // Takes the whole picture at once, so libpng can make the passes of an interlaced file itself.
  png_write_image(w.png, pointers.data());
  png_write_end(w.png, nullptr);
}

std::vector<uint32_t> read_rgb(const std::filesystem::path& file, int& width, int& height) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, file.c_str())) throw std::runtime_error("read_rgb failed");
  image.format = PNG_FORMAT_RGB;
  std::vector<png_byte> bytes(PNG_IMAGE_SIZE(image));
  // A stride of 0 means rows packed without padding, which the loop below counts on when it steps
  // through the bytes in threes.
  if (!png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr)) throw std::runtime_error("read_rgb failed");
  width = int(image.width);
  height = int(image.height);
  std::vector<uint32_t> colours;
  // Each colour becomes 0xRRGGBB, so white is 0xFFFFFF and black 0.
  for (std::size_t i = 0; i + 2 < bytes.size(); i += 3)
    colours.push_back(uint32_t(bytes[i]) << 16 | uint32_t(bytes[i + 1]) << 8 | bytes[i + 2]);
  return colours;
}

}  // namespace convert::testing
