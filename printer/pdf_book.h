// SPDX-License-Identifier: MIT
#pragma once
// A PDF that grows sheet by sheet. Each sheet is drawn once, by libharu,
// into a one-page PDF of its own, which qpdf compresses (at zlib's fastest
// level: dot runs compress well at any level) and which is kept so (a
// sheet's share of the output, and no more) until the book is written;
// writing the book has qpdf gather those pages into one document without
// drawing or compressing anything again. The file is
// written beside its name and renamed in, so that on disk it is always a
// complete PDF: the last one written whole.

#include <cstddef>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "printer/qpdf/page_gatherer.h"
#include "printer/sheet.h"

namespace printer {

// One sheet as a one-page PDF of 8.5 x 11 in, in memory, compressed.
std::string sheet_pdf(const Sheet& sheet);
// The same as libharu draws it, uncompressed.
std::string drawn_sheet_pdf(const Sheet& sheet);

class PdfBook {
 public:
  PdfBook();
  ~PdfBook();
  PdfBook(const PdfBook&) = delete;
  PdfBook& operator=(const PdfBook&) = delete;

  // The sheet as the book's next page.
  void add(const Sheet& sheet) { add_page(sheet_pdf(sheet)); }
  // A page made by sheet_pdf.
  void add_page(std::string page) { waiting_.push_back(std::move(page)); }
  size_t pages() const { return on_disk_ + waiting_.size(); }

  // Writes the book's pages, then `more` (pages made by sheet_pdf that are
  // not in the book, such as the sheet still in the printer), to `file`.
  // A book with no page at all is written as one blank page. OutputError
  // when it cannot be written; the file is then as it was. Once a plain
  // file holds them, the book's pages are read from it (lazily, by qpdf)
  // and no longer kept in memory: the file's old contents stay readable
  // through the open file after the new one is renamed over it.
  void write(const std::filesystem::path& file, std::span<const std::string> more = {});

 private:
  std::unique_ptr<qpdf_pages::PageGatherer> gatherer_;  // holds the file last written; its first on_disk_ pages are the book's
  size_t on_disk_ = 0;
  std::vector<std::string> waiting_;  // pages in no file yet
};

// The sheets as a PDF, one page each (an empty run: one blank page).
void write_pdf(const std::filesystem::path& file, std::span<const Sheet> sheets);

}  // namespace printer
