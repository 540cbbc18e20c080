// SPDX-License-Identifier: MIT
#pragma once
// qpdf behind a narrow door: compressing a one-page PDF, and gathering
// one-page PDFs after the pages of the file written last. It is a library
// of its own, built as C++17, because qpdf 11's headers do not compile as
// C++20 under clang 14 with libstdc++ 12; so this header names nothing of
// qpdf and nothing newer than C++17.

#include <cstddef>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

class QPDF;

namespace printer::qpdf_pages {

// The PDF with its streams compressed at zlib's fastest level.
std::string compressed(const std::string& pdf);

class PageGatherer {
 public:
  PageGatherer();
  ~PageGatherer();
  PageGatherer(const PageGatherer&) = delete;
  PageGatherer& operator=(const PageGatherer&) = delete;

  // Writes to `out` (named `name` in qpdf's messages) the first `keep`
  // pages of the file read last, then the pages of each PDF of `pages`,
  // neither decoded nor compressed again. Throws what qpdf throws.
  void write(std::FILE* out, const char* name, size_t keep, const std::vector<const std::string*>& pages);
  // Takes `file` as the file read last; qpdf reads its pages lazily from
  // the open file, so they cost no memory until they are written again.
  void read(const char* file);

 private:
  std::unique_ptr<QPDF> written_;
};

}  // namespace printer::qpdf_pages
