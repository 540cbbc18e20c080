// SPDX-License-Identifier: MIT
#include "pc/dos/arena.h"

#include <algorithm>

#include "pc/dos/errors.h"

namespace pc::dos {

namespace {
// Keeps the block chain in the PC's own memory, so the headers are read afresh for every
// operation. Allocate, free and resize first walk the whole chain through blocks() and refuse a
// broken one; after that they step between headers unchecked. Freeing joins only towards higher
// addresses, so a free block lying below stays separate until allocate passes it.
constexpr uint32_t MCB_OWNER = 1;
constexpr uint32_t MCB_SIZE = 3;
constexpr uint32_t MCB_NAME = 8;
// A chain longer than this cannot fit below A000h: it is broken.
constexpr size_t CHAIN_LIMIT = 0xA000;
}  // namespace

Arena::Arena(Memory& memory, uint16_t first_mcb, uint16_t end_segment)
    : memory_(memory), first_(uint16_t(first_mcb + 1)), end_(end_segment) {
  write_mcb(first_, MCB_LAST, 0, uint16_t(end_ - first_));
}

void Arena::write_mcb(uint16_t segment, uint8_t kind, uint16_t owner, uint16_t paragraphs) {
  const uint32_t at = mcb(segment);
  memory_.write8(at, kind);
  memory_.write16(at + MCB_OWNER, owner);
  memory_.write16(at + MCB_SIZE, paragraphs);
}

std::vector<ArenaBlock> Arena::blocks() const {
  std::vector<ArenaBlock> out;
  // Held in 32 bits so that segment + size cannot wrap past FFFFh and slip under the end_ check.
  uint32_t segment = first_;
  while (out.size() < CHAIN_LIMIT) {
    const uint32_t at = mcb(uint16_t(segment));
    const uint8_t kind = memory_.read8(at);
    if (kind != MCB_MORE && kind != MCB_LAST) return {};
    const uint16_t size = memory_.read16(at + MCB_SIZE);
    if (segment + size > end_) return {};
    out.push_back(ArenaBlock{uint16_t(segment), size, memory_.read16(at + MCB_OWNER)});
    if (kind == MCB_LAST) return out;
    segment += size + 1u;
  }
  return {};
}

bool Arena::find(uint16_t segment, ArenaBlock& out) const {
  for (const ArenaBlock& b : blocks())
    if (b.segment == segment) {
      out = b;
      return true;
    }
  return false;
}

bool Arena::is_last(uint16_t segment) const { return memory_.read8(mcb(segment)) == MCB_LAST; }

void Arena::set_owner(uint16_t segment, uint16_t owner, const std::string& name) {
  const uint32_t at = mcb(segment);
  memory_.write16(at + MCB_OWNER, owner);
  for (uint32_t i = 0; i < 8; ++i)
    memory_.write8(at + MCB_NAME + i, uint8_t(i < name.size() ? name[i] : 0));
}

// Joins every free block that directly follows `segment` into it.
void Arena::merge_free_after(uint16_t segment) {
  while (!is_last(segment)) {
    const uint32_t at = mcb(segment);
    const uint16_t size = memory_.read16(at + MCB_SIZE);
    const uint16_t next = uint16_t(segment + size + 1);
    if (memory_.read16(mcb(next) + MCB_OWNER) != 0) return;
    const uint8_t next_kind = memory_.read8(mcb(next));
    const uint16_t next_size = memory_.read16(mcb(next) + MCB_SIZE);
    // Taking over the neighbour's kind makes this block the last when it swallows the last one;
    // the 1 added to the size is the swallowed MCB, so 10h and 20h give 31h.
    memory_.write8(at, next_kind);
    memory_.write16(at + MCB_SIZE, uint16_t(size + 1 + next_size));
  }
}

// Cuts the block to `paragraphs`, leaving the rest as a free block.
void Arena::split(uint16_t segment, uint16_t paragraphs) {
  const uint32_t at = mcb(segment);
  const uint16_t size = memory_.read16(at + MCB_SIZE);
  if (size <= paragraphs) return;
  const uint8_t kind = memory_.read8(at);
  const uint16_t rest = uint16_t(segment + paragraphs + 1);
  // The new MCB costs one paragraph: 100h cut to 40h leaves BFh, and a surplus of 1 leaves a free
  // block of size 0.
  write_mcb(rest, kind, 0, uint16_t(size - paragraphs - 1));
  set_owner(rest, 0);
  memory_.write8(at, MCB_MORE);
  memory_.write16(at + MCB_SIZE, paragraphs);
  // Shrinking an owned block can put the rest right before a free one.
  merge_free_after(rest);
}

ArenaResult Arena::allocate(uint16_t paragraphs, uint16_t owner) {
  if (blocks().empty()) return {ERROR_ARENA_TRASHED};
  uint16_t largest = 0;
  uint16_t segment = first_;
  for (;;) {
    uint16_t size = memory_.read16(mcb(segment) + MCB_SIZE);
    if (memory_.read16(mcb(segment) + MCB_OWNER) == 0) {
      merge_free_after(segment);
      // Read again, since the merge may have enlarged the block; the step to the next header needs
      // the new size too.
      size = memory_.read16(mcb(segment) + MCB_SIZE);
      if (size >= paragraphs) {
        split(segment, paragraphs);
        set_owner(segment, owner);
        return {0, segment, 0};
      }
      largest = std::max(largest, size);
    }
    if (is_last(segment)) return {ERROR_NOT_ENOUGH_MEMORY, 0, largest};
    segment = uint16_t(segment + size + 1);
  }
}

uint16_t Arena::free(uint16_t segment) {
  ArenaBlock block;
  // Checked apart because find() returns false for a broken chain as well as for an unknown
  // segment.
  if (blocks().empty()) return ERROR_ARENA_TRASHED;
  if (!find(segment, block)) return ERROR_INVALID_BLOCK;
  set_owner(segment, 0);
  merge_free_after(segment);
  return 0;
}

ArenaResult Arena::resize(uint16_t segment, uint16_t paragraphs) {
  ArenaBlock block;
  if (blocks().empty()) return {ERROR_ARENA_TRASHED};
  if (!find(segment, block)) return {ERROR_INVALID_BLOCK};
  if (paragraphs <= block.paragraphs) {
    split(segment, paragraphs);
    return {0, segment, 0};
  }
  uint32_t available = block.paragraphs;
  if (!is_last(segment)) {
    const uint16_t next = uint16_t(segment + block.paragraphs + 1);
    if (memory_.read16(mcb(next) + MCB_OWNER) == 0) {
      // Joins the whole free run first so that its full size counts; this stays done even if the
      // request then fails.
      merge_free_after(next);
      available += 1u + memory_.read16(mcb(next) + MCB_SIZE);
    }
  }
  if (available < paragraphs) return {ERROR_NOT_ENOUGH_MEMORY, 0, uint16_t(available)};
  // Takes in the entire run, then split() gives the surplus back: 10h next to a free 20h makes
  // 31h, and a request for 20h leaves 10h free.
  merge_free_after(segment);
  split(segment, paragraphs);
  return {0, segment, 0};
}

}  // namespace pc::dos
