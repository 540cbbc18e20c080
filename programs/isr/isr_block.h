// SPDX-License-Identifier: MIT
#pragma once
// The records of the interrupt-routine mechanism as they lie in PC memory.
//
// IsrBlock, 68 bytes (offsets in bytes, words little-endian). The interrupt
// vector points at byte 0; bytes 0..7 are code that the processor runs:
//   0   90h             no-operation
//   1   9Ah + far ptr   CALL FAR dispatch_isr (return address = block + 6)
//   6   CFh             IRET: the dispatcher's return in mode 0
//   7   CBh             RETF: the return in mode 1, flags word left behind
//   8   far ptr         private stack area
//   12  word            stack bytes per nesting level
//   14  word            current stack offset: area offset + bytes x level
//   16  word            data segment the handler runs with
//   18  word            extra segment the handler runs with
//   20  far ptr         the handler
//   24  word            PSP segment of the owning program
//   26  far ptr         the vector's previous content
//   30  word            current nesting level, 0 when no call is active
//   32  word            maximum nesting level
//   34  word            ISR_SIGNATURE 3042h
//   36  word            its complement, CFBDh
//   38  16 bytes        identifier, NUL-terminated, padded with zeros
//   54  word            0
//   56  word            0
//   58  10 bytes        zeros
//
// IsrRegisters: the interrupted state, 14 words in memory order AX, BX, CX,
// DX, SI, DI, DS, ES, SS, CS, FLAGS, BP, SP, IP. CS, IP and FLAGS are those
// the interrupt pushed; SP points at the pushed IP. A handler may change any
// word; all but SS are taken back.
//
// IsrExit: the return mode (0 IRET with the register record, 1 RETF leaving
// the interrupt's flags word on the stack) and the flags of a mode-1 return.

#include <cstddef>
#include <cstdint>

#include "pc/memory.h"

namespace isr {

inline constexpr uint16_t ISR_SIGNATURE = 0x3042;
inline constexpr uint16_t ISR_SIGNATURE_COMPLEMENT = uint16_t(~ISR_SIGNATURE);
inline constexpr size_t ISR_ID_BYTES = 16;
inline constexpr uint16_t ISR_BLOCK_BYTES = 68;

inline constexpr uint8_t OP_NOP = 0x90;
inline constexpr uint8_t OP_CALL_FAR = 0x9A;
inline constexpr uint8_t OP_IRET = 0xCF;
inline constexpr uint8_t OP_RETF = 0xCB;
// Offsets of the two return instructions and of the call's return address.
inline constexpr uint16_t ISR_IRET_OFFSET = 6;
inline constexpr uint16_t ISR_RETF_OFFSET = 7;

#pragma pack(push, 1)
struct IsrBlock {
  uint8_t nop;
  uint8_t call_far;
  pc::FarPtr dispatcher;
  uint8_t iret;
  uint8_t retf;
  pc::FarPtr stack_area;
  uint16_t bytes_per_level;
  uint16_t stack_offset;
  uint16_t data_segment;
  uint16_t extra_segment;
  pc::FarPtr handler;
  uint16_t owner_psp;
  pc::FarPtr previous_vector;
  uint16_t level;
  uint16_t max_level;
  uint16_t signature;
  uint16_t signature_complement;
  char identifier[ISR_ID_BYTES];
  uint16_t zero54;
  uint16_t zero56;
  uint8_t zero58[10];
};

struct IsrRegisters {
  uint16_t ax, bx, cx, dx, si, di, ds, es, ss, cs, flags, bp, sp, ip;
};

enum IsrReturnMode : uint16_t {
  ISR_RETURN_IRET = 0,
  ISR_RETURN_RETF = 1,
};

struct IsrExit {
  uint16_t mode;
  uint16_t flags;
};
#pragma pack(pop)

static_assert(sizeof(IsrBlock) == ISR_BLOCK_BYTES);
static_assert(offsetof(IsrBlock, dispatcher) == 2);
static_assert(offsetof(IsrBlock, iret) == ISR_IRET_OFFSET);
static_assert(offsetof(IsrBlock, retf) == ISR_RETF_OFFSET);
static_assert(offsetof(IsrBlock, stack_area) == 8);
static_assert(offsetof(IsrBlock, bytes_per_level) == 12);
static_assert(offsetof(IsrBlock, stack_offset) == 14);
static_assert(offsetof(IsrBlock, data_segment) == 16);
static_assert(offsetof(IsrBlock, extra_segment) == 18);
static_assert(offsetof(IsrBlock, handler) == 20);
static_assert(offsetof(IsrBlock, owner_psp) == 24);
static_assert(offsetof(IsrBlock, previous_vector) == 26);
static_assert(offsetof(IsrBlock, level) == 30);
static_assert(offsetof(IsrBlock, max_level) == 32);
static_assert(offsetof(IsrBlock, signature) == 34);
static_assert(offsetof(IsrBlock, signature_complement) == 36);
static_assert(offsetof(IsrBlock, identifier) == 38);
static_assert(offsetof(IsrBlock, zero54) == 54);
static_assert(offsetof(IsrBlock, zero56) == 56);
static_assert(offsetof(IsrBlock, zero58) == 58);
static_assert(sizeof(IsrRegisters) == 28);
static_assert(offsetof(IsrRegisters, ss) == 16);
static_assert(offsetof(IsrRegisters, ip) == 26);
static_assert(sizeof(IsrExit) == 4);

// Byte offsets of the fields the dispatcher updates in place.
inline constexpr uint16_t ISR_STACK_OFFSET_FIELD = offsetof(IsrBlock, stack_offset);
inline constexpr uint16_t ISR_LEVEL_FIELD = offsetof(IsrBlock, level);

}  // namespace isr
