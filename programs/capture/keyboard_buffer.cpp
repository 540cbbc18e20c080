// SPDX-License-Identifier: MIT
#include "programs/capture/keyboard_buffer.h"

#include "pc/cpu.h"
#include "programs/isr/vectors.h"

namespace capture {

namespace {

constexpr uint16_t BIOS_DATA = 0x0040;
constexpr pc::FarPtr HEAD{0x001A, BIOS_DATA};
constexpr pc::FarPtr TAIL{0x001C, BIOS_DATA};
constexpr uint16_t RING_FIRST = 0x001E;
constexpr uint16_t RING_END = 0x003E;
constexpr uint16_t RING_LAST = RING_END - 2;
constexpr int RING_SLOTS = 16;
constexpr uint16_t BUFFER_BYTES = 4 + 2 * RING_SLOTS;

#pragma pack(push, 1)
struct KeyBuffer {
  uint16_t head;
  uint16_t tail;
  uint16_t slots[RING_SLOTS];
};
#pragma pack(pop)
static_assert(sizeof(KeyBuffer) == BUFFER_BYTES);

// 1Eh gives slot 0 and 3Ch slot 15; the modulo brings 3Eh, just past the ring, back to 0.
int slot_of(uint16_t offset) { return ((offset - RING_FIRST) / 2) % RING_SLOTS; }

}  // namespace

int take_all_keys(pc::Cpu& cpu, KeyStrokes& out) {
  isr::interrupts_off(cpu);
  pc::Memory& m = cpu.memory();
  const auto buffer = m.read_record<KeyBuffer>(HEAD.linear());
  // The keys were copied just before, so moving the tail to the head empties the ring without
  // losing them.
  m.write16(TAIL, buffer.head);
  const int head = slot_of(buffer.head);
  // Adding RING_SLOTS keeps a wrapped count positive: head 3Ah (slot 14) and tail 20h (slot 1)
  // give 1 - 14 + 16 = 3 keys, in slots 14, 15 and 0.
  const int count = (slot_of(buffer.tail) - head + RING_SLOTS) % RING_SLOTS;
  for (int i = 0; i < count; ++i) {
    const uint16_t word = buffer.slots[(head + i) % RING_SLOTS];
    out[size_t(i)] = KeyStroke{uint8_t(word), uint8_t(word >> 8)};
  }
  return count;
}

int stuff_key(pc::Cpu& cpu, bool at_head, uint8_t character, uint8_t scan) {
  // on_key calls this with interrupts off and they must stay off between its keys, so they are
  // turned on again only if they were on.
  const int were_enabled = isr::interrupts_off(cpu);
  pc::Memory& m = cpu.memory();
  const uint16_t head = m.read16(HEAD);
  const uint16_t tail = m.read16(TAIL);
  const uint16_t word = uint16_t(scan << 8 | character);
  int result = 1;
  if (!at_head) {
    // From tail 3Ch the next offset would be 3Eh, so it wraps to 1Eh. If it meets the head the
    // ring is full, since storing would make it look empty.
    const uint16_t next = tail + 2 >= RING_END ? RING_FIRST : uint16_t(tail + 2);
    if (next != head) {
      m.write16(pc::FarPtr{tail, BIOS_DATA}, word);
      m.write16(TAIL, next);
      result = 0;
    }
  } else {
    const uint16_t before = head <= RING_FIRST ? RING_LAST : uint16_t(head - 2);
    if (before != tail) {
      m.write16(pc::FarPtr{before, BIOS_DATA}, word);
      m.write16(HEAD, before);
      result = 0;
    }
  }
  if (were_enabled) isr::interrupts_on(cpu);
  return result;
}

}  // namespace capture
