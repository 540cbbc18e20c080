// SPDX-License-Identifier: MIT
// The page file: the block map, "VX", and the stored blocks.

#include <algorithm>

#include "programs/core/buffers.h"
#include "programs/core/page.h"
#include "programs/files/file_frame.h"
#include "programs/files/loads.h"
#include "programs/files/picture_files.h"
#include "programs/files/safe_save.h"

namespace vellomatic {

namespace {

// Stores the page without its empty blocks and rebuilds it from such a file. The map has one byte
// per block and lies at the start of the work buffer, followed by the signature, so one transfer
// moves both. The blocks marked in the map follow in rising order, and they go directly between
// file and page. Save and load walk the map in the same order, because the file holds no block
// numbers.
constexpr FileBoxTitle SAVE_TITLE{30, "Save Vellomatic page", "*.PAG"};
constexpr FileBoxTitle LOAD_TITLE{30, "Load Vellomatic page", "*.PAG"};
constexpr char SIGNATURE[2] = {'V', 'X'};

uint32_t block_linear(int block) {
  return buffers.page_bitmap.linear() + uint32_t(block * PAGE_BLOCK_BYTES);
}

uint8_t map_byte(int block) { return pc_memory().read8(buffers.work_buffer.linear() + uint32_t(block)); }

}  // namespace

void build_block_map() {
  pc::Memory& memory = pc_memory();
  const uint32_t map = buffers.work_buffer.linear();
  memory.fill(map, PAGE_BLOCK_COUNT, 0);
  // One byte that is not zero is enough to mark a block; a wholly blank block costs only its map
  // byte.
  for (int block = 0; block < PAGE_BLOCK_COUNT; ++block) {
    const auto bytes = memory.span(block_linear(block), PAGE_BLOCK_BYTES);
    if (std::any_of(bytes.begin(), bytes.end(), [](uint8_t b) { return b != 0; }))
      memory.write8(map + uint32_t(block), BLOCK_PRESENT);
  }
}

void save_page_file() {
  const auto path = ask_for_file(SAVE_TITLE);
  if (!path) return;
  // This overwrites the start of the work buffer, which must then stay untouched until the last
  // block is written, as the loop below reads the map from there.
  build_block_map();
  auto file = SafeSave::begin(*path);
  if (!file) return;
  pc::Memory& memory = pc_memory();
  memory.write8(buffers.work_buffer.linear() + PAGE_BLOCK_COUNT, uint8_t(SIGNATURE[0]));
  memory.write8(buffers.work_buffer.linear() + PAGE_BLOCK_COUNT + 1, uint8_t(SIGNATURE[1]));
  if (!file->write(buffers.work_buffer, PAGE_HEADER_BYTES)) return;
  for (int block = 0; block < PAGE_BLOCK_COUNT; ++block) {
    if (map_byte(block) != BLOCK_PRESENT) continue;
    if (!file->write(far_at(block_linear(block)), PAGE_BLOCK_BYTES)) return;
  }
  file->finish();
}

ReadOutcome read_page_file(FileSource& source) {
  const DosAnswer header = source.read(buffers.work_buffer, PAGE_HEADER_BYTES);
  const uint32_t signature = buffers.work_buffer.linear() + PAGE_BLOCK_COUNT;
  pc::Memory& memory = pc_memory();
  // A header that fails to read counts as the wrong kind too. The page is erased only after this
  // test, so a refused file leaves it as it was.
  if (!header.ok || header.value != PAGE_HEADER_BYTES || memory.read8(signature) != uint8_t(SIGNATURE[0]) ||
      memory.read8(signature + 1) != uint8_t(SIGNATURE[1]))
    return ReadOutcome::WrongKind;
  // Blocks missing from the map are not in the file, so they must be zero beforehand or old
  // picture parts would show through.
  erase_page();
  for (int block = 0; block < PAGE_BLOCK_COUNT; ++block) {
    if (map_byte(block) != BLOCK_PRESENT) continue;
    const DosAnswer got = source.read(far_at(block_linear(block)), PAGE_BLOCK_BYTES);
    if (!got.ok) return ReadOutcome::Failed;
    if (got.value < PAGE_BLOCK_BYTES) break;  // the file ended early
  }
  return ReadOutcome::Loaded;
}

}  // namespace vellomatic

namespace vellomatic {

// Also after a failed read: the blocks read before it stay in the page.
void load_page_file() {
  // The outcome is not looked at: the screen is drawn from the page after Esc or an error as well.
  load_with(LOAD_TITLE, read_page_file);
  page_to_screen();
  save_screen();
}

}  // namespace vellomatic
