// SPDX-License-Identifier: MIT
// One sheet as a PNG: drawn by cairo into an alpha-only image (the ink),
// written by libpng as 8-bit grey (white paper) with its resolution.

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "printer/render.h"

namespace printer {

namespace {

constexpr double PIXELS_PER_UNIT = double(PNG_DOTS_PER_INCH) / UNITS_PER_INCH;
constexpr int WIDTH = SHEET_WIDTH * PNG_DOTS_PER_INCH / UNITS_PER_INCH;
constexpr int HEIGHT = SHEET_HEIGHT * PNG_DOTS_PER_INCH / UNITS_PER_INCH;
constexpr png_uint_32 PIXELS_PER_METRE = png_uint_32(PNG_DOTS_PER_INCH / 0.0254 + 0.5);

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

struct Ink {
  cairo_surface_t* surface;
  Ink() : surface(cairo_image_surface_create(CAIRO_FORMAT_A8, WIDTH, HEIGHT)) {}
  ~Ink() { cairo_surface_destroy(surface); }
  Ink(const Ink&) = delete;
  Ink& operator=(const Ink&) = delete;
};

void on_error(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void on_warning(png_structp, png_const_charp) {}

// libpng reports errors by a long jump back here; nothing between the
// setjmp and the library calls needs destroying.
bool write_rows(png_structp png, png_infop info, std::FILE* f, const Ink& ink, png_bytep row) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_init_io(png, f);
  png_set_IHDR(png, info, WIDTH, HEIGHT, 8, PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_pHYs(png, info, PIXELS_PER_METRE, PIXELS_PER_METRE, PNG_RESOLUTION_METER);
  png_set_compression_level(png, 3);
  png_write_info(png, info);
  const unsigned char* data = cairo_image_surface_get_data(ink.surface);
  const int stride = cairo_image_surface_get_stride(ink.surface);
  for (int y = 0; y < HEIGHT; ++y) {
    const unsigned char* alpha = data + size_t(y) * size_t(stride);
    for (int x = 0; x < WIDTH; ++x) row[x] = png_byte(255 - alpha[x]);
    png_write_row(png, row);
  }
  png_write_end(png, nullptr);
  return true;
}

}  // namespace

std::filesystem::path sheet_png_file(const std::filesystem::path& file, size_t number) {
  std::filesystem::path name = file;
  name.replace_filename(file.stem().string() + "-" + std::to_string(number) + ".png");
  return name;
}

void write_png(const std::filesystem::path& file, const Sheet& sheet) {
  Ink ink;
  cairo_t* cr = cairo_create(ink.surface);
  cairo_scale(cr, PIXELS_PER_UNIT, PIXELS_PER_UNIT);
  draw_sheet(cr, sheet);
  cairo_destroy(cr);
  cairo_surface_flush(ink.surface);

  std::unique_ptr<std::FILE, FileCloser> f(std::fopen(file.c_str(), "wb"));
  if (!f) throw OutputError("cannot create " + file.string());
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, on_error, on_warning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  std::vector<png_byte> row(WIDTH);
  const bool written = info && write_rows(png, info, f.get(), ink, row.data());
  png_destroy_write_struct(&png, info ? &info : nullptr);
  const bool closed = std::fclose(f.release()) == 0;
  if (!written || !closed) throw OutputError("cannot write " + file.string());
}

}  // namespace printer
