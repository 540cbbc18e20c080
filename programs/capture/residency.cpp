// SPDX-License-Identifier: MIT
#include "programs/capture/residency.h"

#include "pc/cpu.h"
#include "pc/runtime/runtime.h"
#include "programs/capture/dos_call.h"

namespace capture {

namespace {
constexpr uint8_t DOS_GET_PSP = 0x62;
constexpr uint8_t DOS_KEEP_RESIDENT = 0x31;
constexpr uint8_t DOS_FREE = 0x49;
constexpr uint16_t PSP_TOP_OF_MEMORY = 0x0002;
constexpr uint16_t PSP_ENVIRONMENT = 0x002C;

uint16_t current_psp(pc::Cpu& cpu) {
  DosRegisters r;
  r.ax = uint16_t(DOS_GET_PSP << 8);
  dos_call(cpu, r);
  return r.bx;
}

uint16_t free_block(pc::Cpu& cpu, uint16_t segment) {
  DosRegisters r;
  r.ax = uint16_t(DOS_FREE << 8);
  r.es = segment;
  return dos_call(cpu, r);
}

}  // namespace

void stay_resident(pc::Cpu& cpu, const pc::runtime::Runtime* runtime, uint8_t code) {
  const uint16_t psp = current_psp(cpu);
  uint32_t paragraphs = 0;
  if (runtime) {
    // Rounds up so that a partly used last paragraph is kept: a heap end of 1001h gives 101h
    // paragraphs. Too small a figure would let DOS hand out the handlers' stacks.
    paragraphs = (uint32_t(runtime->near_heap_end()) + 15) / 16 + runtime->psp() - psp;
  } else {
    // The word at PSP:0002 is a segment, so the difference is already in paragraphs.
    paragraphs = uint16_t(cpu.memory().read16(pc::FarPtr{PSP_TOP_OF_MEMORY, psp}) - psp);
  }
  DosRegisters r;
  r.ax = uint16_t(DOS_KEEP_RESIDENT << 8 | code);
  r.dx = uint16_t(paragraphs);
  dos_call(cpu, r);
}

uint16_t free_resident_copy(pc::Cpu& cpu, uint16_t psp) {
  const uint16_t environment = cpu.memory().read16(pc::FarPtr{PSP_ENVIRONMENT, psp});
  // The environment's segment is recorded in the PSP, so it is read and freed while the program
  // block is still allocated; an error here leaves that block in place.
  if (const uint16_t error = free_block(cpu, environment)) return error;
  return free_block(cpu, psp);
}

}  // namespace capture
