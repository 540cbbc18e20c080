// SPDX-License-Identifier: MIT
#include "host/screen/png_file.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace host {
namespace {

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

File open_file(const std::filesystem::path& file, const char* how) {
  File f(std::fopen(file.c_str(), how));
  if (!f) throw PngError("cannot open " + file.string());
  return f;
}

// libpng reports errors by a long jump back to the setjmp of the routine
// that called it. The routines below hold nothing that needs destroying
// between the setjmp and the library calls; the message is kept here.
struct ErrorText {
  char text[200] = "";
};
void on_error(png_structp png, png_const_charp message) {
  auto* e = static_cast<ErrorText*>(png_get_error_ptr(png));
  std::snprintf(e->text, sizeof e->text, "%s", message);
  png_longjmp(png, 1);
}
void on_warning(png_structp, png_const_charp) {}

// A picture's layout and a routine that fills its row y.
struct Layout {
  int width, height, depth, colour;
  size_t row_bytes;
};
using FillRow = std::function<void(int y, png_bytep row)>;

bool write_rows(png_structp png, png_infop info, std::FILE* f, const Layout& l,
                const FillRow& fill, png_bytep row) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_init_io(png, f);
  png_set_IHDR(png, info, png_uint_32(l.width), png_uint_32(l.height), l.depth, l.colour,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < l.height; ++y) {
    fill(y, row);
    png_write_row(png, row);
  }
  png_write_end(png, nullptr);
  return true;
}

void write_file(const std::filesystem::path& file, const Layout& layout, const FillRow& fill) {
  File f = open_file(file, "wb");
  ErrorText error;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &error, on_error, on_warning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  std::vector<png_byte> row(layout.row_bytes);
  const bool ok = info && write_rows(png, info, f.get(), layout, fill, row.data());
  png_destroy_write_struct(&png, &info);
  if (!ok) throw PngError("cannot write " + file.string() + ": " + error.text);
  if (std::fflush(f.get()) != 0) throw PngError("cannot write " + file.string());
}

enum class ReadResult { Ok, Failed, WrongSize };

ReadResult read_rows(png_structp png, png_infop info, std::FILE* f, ScreenDots& dots,
                     png_bytep row) {
  if (setjmp(png_jmpbuf(png))) return ReadResult::Failed;
  png_init_io(png, f);
  png_read_info(png, info);
  if (png_get_image_width(png, info) != ScreenDots::WIDTH ||
      png_get_image_height(png, info) != ScreenDots::HEIGHT ||
      png_get_interlace_type(png, info) != PNG_INTERLACE_NONE)
    return ReadResult::WrongSize;
  // Any colour type and depth becomes 8-bit grey.
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_strip_alpha(png);
  png_set_rgb_to_gray_fixed(png, 1, -1, -1);
  png_read_update_info(png, info);
  if (png_get_rowbytes(png, info) != ScreenDots::WIDTH) return ReadResult::WrongSize;
  for (int y = 0; y < ScreenDots::HEIGHT; ++y) {
    png_read_row(png, row, nullptr);
    for (int x = 0; x < ScreenDots::WIDTH; ++x) dots.set(x, y, row[x] >= 128);
  }
  return ReadResult::Ok;
}

}  // namespace

void write_screen_png(const std::filesystem::path& file, const ScreenDots& dots) {
  const Layout layout{ScreenDots::WIDTH, ScreenDots::HEIGHT, 1, PNG_COLOR_TYPE_GRAY,
                      ScreenDots::WIDTH / 8};
  write_file(file, layout, [&](int y, png_bytep row) {
    for (int i = 0; i < ScreenDots::WIDTH / 8; ++i) row[i] = 0;
    for (int x = 0; x < ScreenDots::WIDTH; ++x)
      if (dots.at(x, y)) row[x / 8] = png_byte(row[x / 8] | (0x80 >> (x & 7)));
  });
}

void write_picture_png(const std::filesystem::path& file, const uint32_t* pixels, int width,
                       int height) {
  const Layout layout{width, height, 8, PNG_COLOR_TYPE_RGB, size_t(width) * 3};
  write_file(file, layout, [&](int y, png_bytep row) {
    const uint32_t* from = pixels + size_t(y) * size_t(width);
    for (int x = 0; x < width; ++x) {
      row[3 * x] = png_byte(from[x] >> 16);
      row[3 * x + 1] = png_byte(from[x] >> 8);
      row[3 * x + 2] = png_byte(from[x]);
    }
  });
}

ScreenDots read_screen_png(const std::filesystem::path& file) {
  File f = open_file(file, "rb");
  ErrorText error;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &error, on_error, on_warning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  ScreenDots dots;
  std::vector<png_byte> row(ScreenDots::WIDTH * 8);  // room for any layout before it is checked
  const ReadResult result = info ? read_rows(png, info, f.get(), dots, row.data())
                                 : ReadResult::Failed;
  png_destroy_read_struct(&png, &info, nullptr);
  if (result == ReadResult::WrongSize)
    throw PngError(file.string() + " is not a plain picture of 640 x 200 pixels");
  if (result == ReadResult::Failed)
    throw PngError("cannot read " + file.string() + ": " + error.text);
  return dots;
}

}  // namespace host
