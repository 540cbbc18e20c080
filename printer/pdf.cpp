// Sheets as a PDF, one page per sheet, made by cairo in memory and then
// written in one piece, so that a failed write is always seen.

#include <cairo-pdf.h>

#include <cstdio>
#include <memory>
#include <string>

#include "printer/render.h"

namespace printer {

namespace {

constexpr double POINTS_PER_UNIT = 72.0 / UNITS_PER_INCH;

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

cairo_status_t append(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

std::string pdf_document(std::span<const Sheet> sheets) {
  std::string document;
  cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(
      append, &document, SHEET_WIDTH * POINTS_PER_UNIT, SHEET_HEIGHT * POINTS_PER_UNIT);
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
  if (status != CAIRO_STATUS_SUCCESS)
    throw OutputError(std::string("cannot make the PDF: ") + cairo_status_to_string(status));
  return document;
}

}  // namespace

void write_pdf(const std::filesystem::path& file, std::span<const Sheet> sheets) {
  const std::string document = pdf_document(sheets);
  std::unique_ptr<std::FILE, FileCloser> f(std::fopen(file.c_str(), "wb"));
  if (!f) throw OutputError("cannot create " + file.string());
  const bool written = std::fwrite(document.data(), 1, document.size(), f.get()) == document.size();
  const bool closed = std::fclose(f.release()) == 0;
  if (!written || !closed) throw OutputError("cannot write " + file.string());
}

}  // namespace printer
