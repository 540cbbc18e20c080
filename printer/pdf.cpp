// SPDX-License-Identifier: MIT
// A sheet as a one-page PDF, drawn by libharu in memory, its content left
// uncompressed for the book to compress (printer/pdf_book.cpp). The page's
// user space is the sheet's units, y down from the top, so every position
// is a whole number.

#include <hpdf.h>

#include <cstdio>
#include <memory>
#include <string>

#include "picture/c_file.h"
#include "printer/render.h"

namespace printer {

namespace {

constexpr double POINTS_PER_UNIT = 72.0 / UNITS_PER_INCH;

void on_error(HPDF_STATUS error, HPDF_STATUS detail, void* failed) {
  auto* code = static_cast<unsigned long*>(failed);
  if (*code == 0) *code = error ? error : detail;
}

struct Document {
  unsigned long failed = 0;
  HPDF_Doc pdf = HPDF_New(on_error, &failed);
  ~Document() { HPDF_Free(pdf); }
  Document() = default;
  Document(const Document&) = delete;
  Document& operator=(const Document&) = delete;
};

void add_page(HPDF_Doc pdf, HPDF_ExtGState ink, const Sheet& sheet) {
  HPDF_Page page = HPDF_AddPage(pdf);
  HPDF_Page_SetWidth(page, HPDF_REAL(SHEET_WIDTH * POINTS_PER_UNIT));
  HPDF_Page_SetHeight(page, HPDF_REAL(SHEET_HEIGHT * POINTS_PER_UNIT));
  HPDF_Page_Concat(page, HPDF_REAL(POINTS_PER_UNIT), 0, 0, HPDF_REAL(-POINTS_PER_UNIT), 0,
                   HPDF_REAL(SHEET_HEIGHT * POINTS_PER_UNIT));
  HPDF_Page_SetExtGState(page, ink);
  HPDF_Page_SetLineWidth(page, HPDF_REAL(DOT_DIAMETER));
  HPDF_Page_SetLineCap(page, HPDF_ROUND_END);
  for (const Strike& s : sheet.strikes) {
    for_each_run(s, [page](const DotRun& r) {
      HPDF_Page_MoveTo(page, HPDF_REAL(r.x0), HPDF_REAL(r.y));
      HPDF_Page_LineTo(page, HPDF_REAL(r.x1), HPDF_REAL(r.y));
    });
    HPDF_Page_Stroke(page);
  }
}

}  // namespace

std::string drawn_sheet_pdf(const Sheet& sheet) {
  Document doc;
  if (!doc.pdf) throw OutputError("cannot make the PDF");
  HPDF_ExtGState ink = HPDF_CreateExtGState(doc.pdf);
  HPDF_ExtGState_SetAlphaStroke(ink, HPDF_REAL(INK_ALPHA));
  add_page(doc.pdf, ink, sheet);
  HPDF_SaveToStream(doc.pdf);
  std::string document(HPDF_GetStreamSize(doc.pdf), '\0');
  HPDF_UINT32 size = HPDF_UINT32(document.size());
  HPDF_ReadFromStream(doc.pdf, reinterpret_cast<HPDF_BYTE*>(document.data()), &size);
  document.resize(size);
  if (doc.failed) throw OutputError("cannot make the PDF (libharu error " + std::to_string(doc.failed) + ")");
  return document;
}

}  // namespace printer
