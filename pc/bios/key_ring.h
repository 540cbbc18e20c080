// SPDX-License-Identifier: MIT
#pragma once
// The BIOS keyboard ring at 0040:001Eh..003Dh, addressed through the head
// (001Ah) and tail (001Ch) words. Head equal to tail means empty; one slot
// always stays free, so the ring holds at most 15 keys. Programs change the
// head and tail themselves, so every operation reads them afresh.

#include <cstdint>
#include <optional>

#include "pc/memory.h"

namespace pc {

class KeyRing {
 public:
  static constexpr int CAPACITY = 15;

  explicit KeyRing(Memory& memory) : memory_(memory) {}

  // Puts head and tail at the start of the ring.
  void reset();
  // Stores a key at the tail; false (and nothing changes) when full.
  bool push(uint16_t key);
  std::optional<uint16_t> peek() const;
  std::optional<uint16_t> pop();
  void clear();
  bool empty() const;
  bool full() const;

 private:
  static uint16_t next(uint16_t offset);
  uint16_t head() const;
  uint16_t tail() const;

  Memory& memory_;
};

}  // namespace pc
