// SPDX-License-Identifier: MIT
#include "bench/printer/text_page.h"

#include <fstream>
#include <string_view>

#include "printer/draft_font.h"

namespace bench {

namespace {

constexpr int ROW_BYTES = 120;
constexpr int ROWS = 696;
// One entry for each 30 bytes of bitmap: 120 * 696 = 83520 = 2784 * 30.
constexpr int BLOCKS = 2784;
constexpr uint8_t STORED = 10;
constexpr std::string_view TEXT =
    "Typed, drawn and printed on a dot-matrix printer: one page of 960 x 696 dots. ";

}  // namespace

std::vector<uint8_t> text_page_bitmap() {
  std::vector<uint8_t> page(size_t(ROW_BYTES * ROWS), 0);
  size_t at = 0;
  // The last line starts at row 680; one at 690 would need row 696, past the bitmap's end.
  for (int line = 0; line + 7 <= ROWS; line += 10)
    for (int column = 0; column < ROW_BYTES; ++column) {
      // The text runs on across line ends, so the second line starts at its character 120 % 78 =
      // 42.
      const auto glyph = printer::draft_glyph(uint8_t(TEXT[at++ % TEXT.size()]));
      // A glyph byte is a column with its top dot in bit 7, turned here into row bits; x + 1 keeps
      // each cell's leftmost dot blank.
      for (int x = 0; x < printer::DRAFT_COLUMNS; ++x)
        for (int y = 0; y < 7; ++y)
          if (glyph[size_t(x)] & (0x80 >> y))
            page[size_t((line + y) * ROW_BYTES + column)] |= uint8_t(0x80 >> (x + 1));
    }
  return page;
}

void write_text_page_file(const std::filesystem::path& file) {
  // The block codes come first, then the two letters, then the raw bitmap: 2784 + 2 + 83520 =
  // 86306 bytes.
  std::vector<uint8_t> bytes(BLOCKS, STORED);
  bytes.push_back('V');
  bytes.push_back('X');
  const auto page = text_page_bitmap();
  bytes.insert(bytes.end(), page.begin(), page.end());
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                              std::streamsize(bytes.size()));
}

}  // namespace bench
