// SPDX-License-Identifier: MIT
#pragma once
// Line-by-line reading of the compiler's text sources.

#include <fstream>
#include <string>

#include "tools/fontc/font_source.h"

namespace fontc {

class LineReader {
 public:
  explicit LineReader(const std::string& path) : path_(path), in_(path) {
    if (!in_) throw FontError(path + ": cannot open");
  }
  // The next line without its line end; false at the end of the file.
  bool next(std::string& line) {
    if (!std::getline(in_, line)) return false;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    ++number_;
    return true;
  }
  [[noreturn]] void fail(const std::string& what) const {
    throw FontError(path_ + ":" + std::to_string(number_) + ": " + what);
  }

 private:
  std::string path_;
  std::ifstream in_;
  int number_ = 0;
};

}  // namespace fontc
