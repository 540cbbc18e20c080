// SPDX-License-Identifier: MIT
#include "pc/bios/key_ring.h"

#include "pc/bios/bios_data.h"

namespace pc {

// Keys are words, so offsets step by 2: 003Ah gives 003Ch, and 003Ch wraps to 001Eh.
uint16_t KeyRing::next(uint16_t offset) {
  const uint16_t after = uint16_t(offset + 2);
  return after >= BIOS_KEY_RING_END ? BIOS_KEY_RING : after;
}

uint16_t KeyRing::head() const { return memory_.read16(bios_data(BIOS_KEY_HEAD)); }
uint16_t KeyRing::tail() const { return memory_.read16(bios_data(BIOS_KEY_TAIL)); }

void KeyRing::reset() {
  memory_.write16(bios_data(BIOS_KEY_HEAD), BIOS_KEY_RING);
  memory_.write16(bios_data(BIOS_KEY_TAIL), BIOS_KEY_RING);
}

bool KeyRing::push(uint16_t key) {
  const uint16_t at = tail();
  const uint16_t after = next(at);
  // With head 001Eh and tail 003Ch, 15 keys are stored; filling the last slot would make tail
  // equal head, which means empty.
  if (after == head()) return false;  // full
  memory_.write16(bios_data(at), key);
  memory_.write16(bios_data(BIOS_KEY_TAIL), after);
  return true;
}

// The optional keeps an empty ring apart from the key word 0000h, which Ctrl-Break stores.
std::optional<uint16_t> KeyRing::peek() const {
  if (empty()) return std::nullopt;
  return memory_.read16(bios_data(head()));
}

std::optional<uint16_t> KeyRing::pop() {
  const auto key = peek();
  if (key) memory_.write16(bios_data(BIOS_KEY_HEAD), next(head()));
  return key;
}

// Drops the waiting keys by moving tail to head, wherever head stands.
void KeyRing::clear() { memory_.write16(bios_data(BIOS_KEY_TAIL), head()); }

bool KeyRing::empty() const { return head() == tail(); }

bool KeyRing::full() const { return next(tail()) == head(); }

}  // namespace pc
