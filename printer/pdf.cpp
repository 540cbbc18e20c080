// Sheets as a PDF, one page per sheet, written by cairo.

#include <cairo-pdf.h>

#include <cstdio>
#include <memory>

#include "printer/render.h"

namespace printer {

namespace {

constexpr double POINTS_PER_UNIT = 72.0 / UNITS_PER_INCH;

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

cairo_status_t write_to_file(void* closure, const unsigned char* data, unsigned int length) {
  auto* f = static_cast<std::FILE*>(closure);
  return std::fwrite(data, 1, length, f) == length ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_WRITE_ERROR;
}

}  // namespace

void write_pdf(const std::filesystem::path& file, std::span<const Sheet> sheets) {
  std::unique_ptr<std::FILE, FileCloser> f(std::fopen(file.c_str(), "wb"));
  if (!f) throw OutputError("cannot create " + file.string());
  cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(
      write_to_file, f.get(), SHEET_WIDTH * POINTS_PER_UNIT, SHEET_HEIGHT * POINTS_PER_UNIT);
  cairo_t* cr = cairo_create(surface);
  cairo_scale(cr, POINTS_PER_UNIT, POINTS_PER_UNIT);
  for (const Sheet& sheet : sheets) {
    draw_sheet(cr, sheet);
    cairo_show_page(cr);
  }
  // A stream without sheets still gives a valid file of one blank page.
  if (sheets.empty()) cairo_show_page(cr);
  cairo_destroy(cr);
  cairo_surface_finish(surface);
  const cairo_status_t status = cairo_surface_status(surface);
  cairo_surface_destroy(surface);
  const bool closed = std::fclose(f.release()) == 0;
  if (status != CAIRO_STATUS_SUCCESS || !closed)
    throw OutputError("cannot write " + file.string() +
                      (status != CAIRO_STATUS_SUCCESS ? std::string(": ") + cairo_status_to_string(status)
                                                      : std::string()));
}

}  // namespace printer
