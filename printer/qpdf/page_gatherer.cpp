// SPDX-License-Identifier: MIT
#include "printer/qpdf/page_gatherer.h"

#include <qpdf/Buffer.hh>
#include <qpdf/Pl_Flate.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <mutex>

namespace printer::qpdf_pages {

namespace {

// qpdf's compression level is one setting for the whole process.
void compress_fast() {
  // The flag lets the first call set the level and makes calls from other threads wait until it is
  // set.
  static std::once_flag once;
  std::call_once(once, [] { Pl_Flate::setCompressionLevel(1); });
}

}  // namespace

std::string compressed(const std::string& pdf) {
  compress_fast();
  QPDF source;
  // qpdf reads from these bytes without copying them, so `pdf` has to outlive `source`.
  source.processMemoryFile("sheet", pdf.data(), pdf.size());
  QPDFWriter writer(source);
  writer.setOutputMemory();
  writer.setCompressStreams(true);
  writer.write();
  const std::shared_ptr<Buffer> buffer = writer.getBufferSharedPointer();
  return std::string(reinterpret_cast<const char*>(buffer->getBuffer()), buffer->getSize());
}

PageGatherer::PageGatherer() = default;
PageGatherer::~PageGatherer() = default;

void PageGatherer::write(std::FILE* out, const char* name, size_t keep,
                         const std::vector<const std::string*>& pages) {
  // The sources, and the bytes they read, must live until the document is
  // written.
  std::vector<std::unique_ptr<QPDF>> sources;
  QPDF book;
  book.emptyPDF();
  QPDFPageDocumentHelper pages_of_book(book);
  // Before the first read there are no earlier pages, and `keep` is not looked at.
  if (written_) {
    const auto old_pages = QPDFPageDocumentHelper(*written_).getAllPages();
    // The false appends at the end, which keeps the order; at() throws when `keep` exceeds the
    // pages of the file read last.
    for (size_t i = 0; i < keep; ++i) pages_of_book.addPage(old_pages.at(i), false);
  }
  for (const std::string* page : pages) {
    auto source = std::make_unique<QPDF>();
    source->processMemoryFile("sheet", page->data(), page->size());
    for (QPDFPageObjectHelper& p : QPDFPageDocumentHelper(*source).getAllPages()) pages_of_book.addPage(p, false);
    sources.push_back(std::move(source));
  }
  QPDFWriter writer(book);
  // The false leaves closing `out` to the caller.
  writer.setOutputFile(name, out, false);
  // With decoding off and compression off, the streams pass through as the sources hold them,
  // already compressed.
  writer.setDecodeLevel(qpdf_dl_none);
  writer.setCompressStreams(false);
  writer.write();
}

void PageGatherer::read(const char* file) {
  // Opened into a new object first: if processFile throws, written_ still holds the earlier file.
  auto reread = std::make_unique<QPDF>();
  reread->processFile(file);
  written_ = std::move(reread);
}

}  // namespace printer::qpdf_pages
