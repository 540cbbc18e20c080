// SPDX-License-Identifier: MIT
#pragma once
// A page as full as a page of text gets, for the printing benchmarks: 69
// lines of 120 characters of the printer's draft face, each dot of it a
// 1 x 1 page dot, 8 dots a character and 10 rows a line, over the whole
// 960 x 696 dots.

#include <cstdint>
#include <filesystem>
#include <vector>

namespace bench {

// The page bitmap, 120 bytes a row.
std::vector<uint8_t> text_page_bitmap();
// The same page as a page file with every block stored.
void write_text_page_file(const std::filesystem::path& file);

}  // namespace bench
