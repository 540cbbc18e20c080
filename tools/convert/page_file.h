// SPDX-License-Identifier: MIT
#pragma once
// Page files (.pag): a map of the page's 2784 blocks of 30 bytes (a byte
// per block, 10 when the block is stored), the letters "VX", then the
// stored blocks in order.

#include <cstdint>
#include <span>
#include <vector>

#include "tools/convert/bitmap.h"

namespace convert {

constexpr int PAGE_WIDTH = 960;
constexpr int PAGE_HEIGHT = 696;
constexpr int PAGE_BLOCK_COUNT = 2784;
constexpr int PAGE_BLOCK_BYTES = 30;
constexpr uint8_t BLOCK_PRESENT = 10;
constexpr std::size_t PAGE_HEADER_BYTES = PAGE_BLOCK_COUNT + 2;
constexpr std::size_t PAGE_FILE_MAX_BYTES = PAGE_HEADER_BYTES + PAGE_BLOCK_COUNT * PAGE_BLOCK_BYTES;

// A 960 x 696 page from the bytes of a page file; a FileError names what
// is wrong (no signature, fewer blocks than the map promises). Bytes after
// the last block are ignored, as the program ignores them.
Bitmap read_page_file(std::span<const uint8_t> file);

// The bytes of a page file for a 960 x 696 page: only the blocks that hold
// a dot are stored.
std::vector<uint8_t> write_page_file(const Bitmap& page);

}  // namespace convert
