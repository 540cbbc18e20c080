// SPDX-License-Identifier: MIT
#pragma once
// The BIOS keyboard buffer, read and changed in place (segment 0040h):
//   001Ah  word  head: offset of the oldest key
//   001Ch  word  tail: offset where the next key goes
//   001Eh  16 words, the ring up to 003Dh; low byte character, high byte scan
// Head equal to tail is empty; one slot stays free, so it holds 15 keys.
// Both operations change it only with interrupts disabled, so that the
// BIOS keyboard interrupt cannot move head or tail in the middle.

#include <array>
#include <cstdint>

namespace pc {
class Cpu;
}

namespace capture {

inline constexpr int KEY_BUFFER_KEYS = 15;

struct KeyStroke {
  uint8_t character = 0;
  uint8_t scan = 0;
};
using KeyStrokes = std::array<KeyStroke, KEY_BUFFER_KEYS>;

// Takes every key out of the buffer, oldest first, leaving it empty, and
// returns how many. Interrupts stay disabled (the caller's interrupt
// return restores them).
int take_all_keys(pc::Cpu& cpu, KeyStrokes& out);

// Puts a key at the tail (or before the head, to be read first); 0 when
// stored, 1 when the buffer is full. The interrupt flag comes back as it was.
int stuff_key(pc::Cpu& cpu, bool at_head, uint8_t character, uint8_t scan);

}  // namespace capture
