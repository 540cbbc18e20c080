// SPDX-License-Identifier: MIT
// One sheet as a PNG: drawn by cairo into an alpha-only image (the ink),
// written by libpng as 8-bit grey (white paper) with its resolution.

#include <string>

#include "picture/png_writer.h"
#include "printer/render.h"

namespace printer {

namespace {

// Draws a sheet at 300 dots per inch: cairo gathers the ink as alpha on a clear surface, and each
// row is inverted to grey while the PNG writer takes it. One scale turns sheet units into pixels,
// so draw_sheet needs no knowledge of the resolution.
constexpr double PIXELS_PER_UNIT = double(PNG_DOTS_PER_INCH) / UNITS_PER_INCH;
// The product comes before the division, so the integers stay exact: 18360 * 300 / 2160 = 2550
// pixels, and the height is 3300.
constexpr int WIDTH = SHEET_WIDTH * PNG_DOTS_PER_INCH / UNITS_PER_INCH;
constexpr int HEIGHT = SHEET_HEIGHT * PNG_DOTS_PER_INCH / UNITS_PER_INCH;
// 300 / 0.0254 is 11811.02; adding 0.5 makes the cast round to the nearest, 11811.
constexpr uint32_t PIXELS_PER_METRE = uint32_t(PNG_DOTS_PER_INCH / 0.0254 + 0.5);

// Owns the surface, so that it is released even when write_png throws.
struct Ink {
  cairo_surface_t* surface;
  Ink() : surface(cairo_image_surface_create(CAIRO_FORMAT_A8, WIDTH, HEIGHT)) {}
  ~Ink() { cairo_surface_destroy(surface); }
  Ink(const Ink&) = delete;
  Ink& operator=(const Ink&) = delete;
};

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
  // Cairo may still hold drawing back; the pixels may be read directly only after a flush.
  cairo_surface_flush(ink.surface);

  picture::PngFormat format;
  format.width = WIDTH;
  format.height = HEIGHT;
  format.pixels = picture::PngPixels::Grey8;
  format.pixels_per_metre_x = format.pixels_per_metre_y = PIXELS_PER_METRE;
  format.compression = 3;
  const unsigned char* data = cairo_image_surface_get_data(ink.surface);
  const int stride = cairo_image_surface_get_stride(ink.surface);
  try {
    picture::write_png(file, format, [&](int y, uint8_t* row) {
      // Rows are stride bytes apart, not WIDTH, because cairo may pad them.
      const unsigned char* alpha = data + size_t(y) * size_t(stride);
      for (int x = 0; x < WIDTH; ++x) row[x] = uint8_t(255 - alpha[x]);
    });
  } catch (const picture::PngError& e) {
    throw OutputError(e.what());
  }
}

}  // namespace printer
