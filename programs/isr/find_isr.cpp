// SPDX-License-Identifier: MIT
#include "programs/isr/find_isr.h"

#include <cstring>

#include "pc/cpu.h"
#include "programs/isr/isr_block.h"
#include "programs/isr/vectors.h"

namespace isr {

int find_isr(pc::Cpu& cpu, int vector, std::string_view identifier, pc::FarPtr& previous,
             uint16_t& owner_psp) {
  if (vector < 0 || vector > 255) return 2;
  // All 16 bytes are compared. A block holds at most 15 characters and a
  // NUL, so a longer identifier is simply not found.
  if (identifier.size() > ISR_ID_BYTES) return 1;
  char wanted[ISR_ID_BYTES] = {};
  std::memcpy(wanted, identifier.data(), identifier.size());
  pc::FarPtr at;
  get_vector(cpu, vector, at);
  const pc::Memory& m = cpu.memory();
  if (m.read16(at.plus(offsetof(IsrBlock, signature))) != ISR_SIGNATURE) return 1;
  if (m.read16(at.plus(offsetof(IsrBlock, signature_complement))) != ISR_SIGNATURE_COMPLEMENT)
    return 1;
  for (size_t i = 0; i < ISR_ID_BYTES; ++i)
    if (m.read8(at.plus(int32_t(offsetof(IsrBlock, identifier) + i))) != uint8_t(wanted[i]))
      return 1;
  previous = m.read_far(at.plus(offsetof(IsrBlock, previous_vector)));
  owner_psp = m.read16(at.plus(offsetof(IsrBlock, owner_psp)));
  return 0;
}

}  // namespace isr
