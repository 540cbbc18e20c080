// SPDX-License-Identifier: MIT
#include "tools/convert/page_file.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "tools/convert/errors.h"

namespace convert {

// The reader keeps one cursor into the stored blocks and walks the map in order, moving the cursor
// only for a block that is present.
Bitmap read_page_file(std::span<const uint8_t> file) {
  // The size is tested first, so that looking for the letters cannot read past the end of a short
  // file.
  if (file.size() < PAGE_HEADER_BYTES || file[PAGE_BLOCK_COUNT] != 'V' ||
      file[PAGE_BLOCK_COUNT + 1] != 'X')
    throw FileError("not a page file (no \"VX\" after the block map)");
  const auto map = file.first(PAGE_BLOCK_COUNT);
  const auto stored = std::size_t(std::count(map.begin(), map.end(), BLOCK_PRESENT));
  // A partial block at the end is not counted: 75 bytes after the header make 2 blocks.
  const std::size_t there = (file.size() - PAGE_HEADER_BYTES) / PAGE_BLOCK_BYTES;
  if (there < stored)
    throw FileError("the page file is cut short: it holds " + std::to_string(there) + " of its " +
                    std::to_string(stored) + " blocks");
  Bitmap page(PAGE_WIDTH, PAGE_HEIGHT);
  const uint8_t* block = file.data() + PAGE_HEADER_BYTES;
  for (int i = 0; i < PAGE_BLOCK_COUNT; ++i) {
    if (map[std::size_t(i)] != BLOCK_PRESENT) continue;
    // Block i belongs at byte i * 30 of the page, wherever it sits in the file; 2784 x 30 is 83520
    // bytes, exactly 960 x 696 dots at 8 a byte.
    std::memcpy(page.bytes.data() + std::size_t(i) * PAGE_BLOCK_BYTES, block, PAGE_BLOCK_BYTES);
    block += PAGE_BLOCK_BYTES;
  }
  return page;
}

std::vector<uint8_t> write_page_file(const Bitmap& page) {
  std::vector<uint8_t> file(PAGE_HEADER_BYTES, 0);
  file[PAGE_BLOCK_COUNT] = 'V';
  file[PAGE_BLOCK_COUNT + 1] = 'X';
  for (int i = 0; i < PAGE_BLOCK_COUNT; ++i) {
    const auto first = page.bytes.begin() + long(i) * PAGE_BLOCK_BYTES;
    const auto last = first + PAGE_BLOCK_BYTES;
    // A blank block keeps its 0 in the map and adds no bytes.
    if (std::all_of(first, last, [](uint8_t b) { return b == 0; })) continue;
    file[std::size_t(i)] = BLOCK_PRESENT;
    file.insert(file.end(), first, last);
  }
  return file;
}

}  // namespace convert
