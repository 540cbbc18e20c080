// SPDX-License-Identifier: MIT
#pragma once
// Byte streams for the printer tests, and a printer that keeps its sheets.

#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "printer/dot_matrix.h"

namespace printer::testing {

using Bytes = std::vector<uint8_t>;

inline Bytes operator+(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}
inline Bytes text(std::string_view s) { return Bytes(s.begin(), s.end()); }
// ESC `mode` nL nH and the columns.
inline Bytes image(uint8_t mode, const Bytes& columns) {
  const size_t n = columns.size();
  return Bytes{0x1B, mode, uint8_t(n % 256), uint8_t(n / 256)} + columns;
}

struct KeptSheets {
  std::vector<Sheet> sheets;
  DotMatrixPrinter printer;
  explicit KeptSheets(Model model = Model::Epson1920)
      : printer(model, [this](Sheet&& s) { sheets.push_back(std::move(s)); }) {}
  KeptSheets& feed(const Bytes& bytes) {
    printer.feed(bytes);
    return *this;
  }
  std::vector<Sheet>& finish() {
    printer.finish();
    return sheets;
  }
};

}  // namespace printer::testing
