// SPDX-License-Identifier: MIT
#pragma once
// The DOS memory arena: a chain of memory control blocks (MCBs) from the
// arena's first paragraph up to A000h, each one paragraph before the block
// it describes. Allocation is first fit; free neighbours are merged.
//
// Memory control block (16 bytes, at segment - 1):
//   0  1  'M' (another block follows) or 'Z' (the last block)
//   1  2  owner: the PSP segment of the owning program, 0 = free
//   3  2  size of the block in paragraphs, the MCB not counted
//   8  8  owner's name (blank when unknown)

#include <cstdint>
#include <string>
#include <vector>

#include "pc/memory.h"

namespace pc::dos {

inline constexpr uint8_t MCB_MORE = 'M';
inline constexpr uint8_t MCB_LAST = 'Z';
// Owner of blocks that belong to DOS itself.
inline constexpr uint16_t MCB_OWNER_DOS = 0x0008;

struct ArenaBlock {
  uint16_t segment = 0;     // first paragraph of the block (MCB + 1)
  uint16_t paragraphs = 0;
  uint16_t owner = 0;
};

struct ArenaResult {
  uint16_t error = 0;       // DOS error code, 0 on success
  uint16_t segment = 0;     // the block, on success
  uint16_t largest = 0;     // for error 8: the largest size possible
};

class Arena {
 public:
  Arena(Memory& memory, uint16_t first_mcb, uint16_t end_segment);

  ArenaResult allocate(uint16_t paragraphs, uint16_t owner);
  uint16_t free(uint16_t segment);
  ArenaResult resize(uint16_t segment, uint16_t paragraphs);

  // The chain, or an empty list when it is broken (error 7 everywhere).
  std::vector<ArenaBlock> blocks() const;
  // The block that starts at `segment`, when it is one of the chain.
  bool find(uint16_t segment, ArenaBlock& out) const;
  void set_owner(uint16_t segment, uint16_t owner, const std::string& name = {});

 private:
  uint32_t mcb(uint16_t segment) const { return uint32_t(segment - 1) << 4; }
  void write_mcb(uint16_t segment, uint8_t kind, uint16_t owner, uint16_t paragraphs);
  bool is_last(uint16_t segment) const;
  void merge_free_after(uint16_t segment);
  void split(uint16_t segment, uint16_t paragraphs);

  Memory& memory_;
  uint16_t first_;
  uint16_t end_;
};

}  // namespace pc::dos
