// SPDX-License-Identifier: MIT
// The book's pages gathered by qpdf: each page's PDF is opened where it
// lies in memory (qpdf reads it lazily) and its page copied into a new
// document, its content stream passed through as it is.

#include "printer/pdf_book.h"

#include <qpdf/Buffer.hh>
#include <qpdf/Pl_Flate.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <memory>
#include <mutex>
#include <system_error>

#include "picture/new_file.h"
#include "printer/render.h"

namespace printer {

namespace {

void add_pages(QPDF& out, std::span<const std::string> pages, std::vector<std::unique_ptr<QPDF>>& sources) {
  QPDFPageDocumentHelper book(out);
  for (const std::string& page : pages) {
    auto source = std::make_unique<QPDF>();
    source->processMemoryFile("sheet", page.data(), page.size());
    for (QPDFPageObjectHelper& p : QPDFPageDocumentHelper(*source).getAllPages()) book.addPage(p, false);
    sources.push_back(std::move(source));
  }
}

// qpdf's compression level is one setting for the whole process.
void compress_fast() {
  static std::once_flag once;
  std::call_once(once, [] { Pl_Flate::setCompressionLevel(1); });
}

}  // namespace

std::string sheet_pdf(const Sheet& sheet) {
  const std::string drawn = drawn_sheet_pdf(sheet);
  compress_fast();
  QPDF source;
  source.processMemoryFile("sheet", drawn.data(), drawn.size());
  QPDFWriter writer(source);
  writer.setOutputMemory();
  writer.setCompressStreams(true);
  writer.write();
  const std::shared_ptr<Buffer> buffer = writer.getBufferSharedPointer();
  return std::string(reinterpret_cast<const char*>(buffer->getBuffer()), buffer->getSize());
}

PdfBook::PdfBook() = default;
PdfBook::~PdfBook() = default;

void PdfBook::write(const std::filesystem::path& file, std::span<const std::string> more) {
  try {
    {
      // The sources, and the bytes they read, must live until the document
      // is written.
      std::vector<std::unique_ptr<QPDF>> sources;
      const std::string blank = pages() == 0 && more.empty() ? sheet_pdf(Sheet{}) : std::string();
      QPDF out;
      out.emptyPDF();
      if (written_) {
        QPDFPageDocumentHelper book(out);
        const auto old_pages = QPDFPageDocumentHelper(*written_).getAllPages();
        for (size_t i = 0; i < on_disk_; ++i) book.addPage(old_pages.at(i), false);
      }
      add_pages(out, waiting_, sources);
      add_pages(out, more, sources);
      if (!blank.empty()) add_pages(out, std::span(&blank, 1), sources);
      picture::NewFile target(file);
      QPDFWriter writer(out);
      writer.setOutputFile(file.c_str(), target.file(), false);
      writer.setDecodeLevel(qpdf_dl_none);
      writer.setCompressStreams(false);
      writer.write();
      target.place();
    }
    if (!std::filesystem::is_regular_file(file)) return;  // a device: the pages stay in memory
    auto reread = std::make_unique<QPDF>();
    reread->processFile(file.c_str());
    written_ = std::move(reread);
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
