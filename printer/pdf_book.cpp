// SPDX-License-Identifier: MIT
// The book's pages gathered by qpdf (printer/qpdf): each page's PDF is
// opened where it lies in memory and its page copied into a new document,
// its content stream passed through as it is.

#include "printer/pdf_book.h"

#include <memory>
#include <system_error>

#include "picture/new_file.h"
#include "printer/render.h"

namespace printer {

std::string sheet_pdf(const Sheet& sheet) { return qpdf_pages::compressed(drawn_sheet_pdf(sheet)); }

PdfBook::PdfBook() : gatherer_(std::make_unique<qpdf_pages::PageGatherer>()) {}
PdfBook::~PdfBook() = default;

void PdfBook::write(const std::filesystem::path& file, std::span<const std::string> more) {
  try {
    {
      const std::string blank = pages() == 0 && more.empty() ? sheet_pdf(Sheet{}) : std::string();
      std::vector<const std::string*> new_pages;
      for (const std::string& page : waiting_) new_pages.push_back(&page);
      for (const std::string& page : more) new_pages.push_back(&page);
      if (!blank.empty()) new_pages.push_back(&blank);
      picture::NewFile target(file);
      gatherer_->write(target.file(), file.c_str(), on_disk_, new_pages);
      target.place();
    }
    if (!std::filesystem::is_regular_file(file)) return;  // a device: the pages stay in memory
    gatherer_->read(file.c_str());
    on_disk_ += waiting_.size();
    waiting_.clear();
  } catch (const std::system_error& e) {
    throw OutputError("cannot write " + file.string() + " (" + e.code().message() + ")");
  } catch (const OutputError&) {
    throw;
  } catch (const std::exception& e) {
    throw OutputError("cannot write " + file.string() + " (" + e.what() + ")");
  }
}

void write_pdf(const std::filesystem::path& file, std::span<const Sheet> sheets) {
  PdfBook book;
  for (const Sheet& s : sheets) book.add(s);
  book.write(file);
}

}  // namespace printer
