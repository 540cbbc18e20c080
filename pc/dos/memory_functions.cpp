// SPDX-License-Identifier: MIT
// Memory functions 48h allocate, 49h free, 4Ah resize, on the arena of
// memory control blocks. Freeing a block also forgets the native routines
// inside it, so a vector left pointing there faults instead of running
// stale code; freeing a resident program's own block ends that program.

#include "pc/dos/kernel.h"

namespace pc::dos {

namespace {

void allocate(DosKernel& k, Call& c) {
  const ArenaResult r = k.arena.allocate(c.in.bx, k.current_psp);
  if (r.error) {
    c.out.bx = r.largest;
    return c.fail(r.error);
  }
  c.out.ax = r.segment;
  c.ok();
}

void release(DosKernel& k, Call& c) {
  if (const uint16_t error = k.free_block(c.in.es)) return c.fail(error);
  c.ok();
}

void resize(DosKernel& k, Call& c) {
  uint16_t largest = 0;
  if (const uint16_t error = k.resize_block(c.in.es, c.in.bx, largest)) {
    c.out.bx = largest;
    return c.fail(error);
  }
  c.ok();
}

}  // namespace

uint16_t DosKernel::free_block(uint16_t segment) {
  ArenaBlock block;
  if (!arena.find(segment, block)) return arena.blocks().empty() ? ERROR_ARENA_TRASHED
                                                                  : ERROR_INVALID_BLOCK;
  if (const uint16_t error = arena.free(segment)) return error;
  cpu.unregister_range(uint32_t(segment) << 4, uint32_t(block.paragraphs) << 4);
  const auto it = processes.find(segment);
  if (it != processes.end() && !it->second->running_ && segment != root_psp) processes.erase(it);
  return 0;
}

uint16_t DosKernel::resize_block(uint16_t segment, uint16_t paragraphs, uint16_t& largest) {
  ArenaBlock block;
  const bool known = arena.find(segment, block);
  const ArenaResult r = arena.resize(segment, paragraphs);
  largest = r.largest;
  if (r.error) return r.error;
  if (known && paragraphs < block.paragraphs)
    cpu.unregister_range((uint32_t(segment) + paragraphs) << 4,
                         uint32_t(block.paragraphs - paragraphs) << 4);
  return 0;
}

void add_memory_functions(DosKernel& k) {
  k.functions[0x48] = allocate;
  k.functions[0x49] = release;
  k.functions[0x4A] = resize;
}

}  // namespace pc::dos
