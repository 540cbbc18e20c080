// SPDX-License-Identifier: MIT
#include "programs/kernel/kernel_call.h"

#include <string>

#include "pc/cpu.h"
#include "programs/kernel/gk.h"

namespace vellomatic {

namespace {

// The PC and the scratch area the bindings work with, set by gk_attach.
struct KernelBinding {
  pc::Cpu* cpu = nullptr;
  pc::FarPtr scratch;
  uint16_t size = 0;
  // Doubles as the offset where the next record may start, before rounding up to a word.
  uint16_t used = 0;  // bytes taken by the calls in progress
};

KernelBinding binding;

KernelBinding& attached() {
  if (binding.cpu == nullptr) throw GkBindingError("kernel binding used before gk_attach");
  return binding;
}

// The far call itself: the words pushed (the first lowest), BX = op, AX = 0,
// DS = 0; afterwards the words dropped and BP, DS, SI and DI as they were.
uint32_t far_call_kernel(pc::Cpu& cpu, uint16_t op, std::span<const uint16_t> words) {
  pc::Registers& r = cpu.regs;
  // Only these four are put back; AX, BX, CX, DX and ES stay as the call leaves them.
  const uint16_t bp = r.bp, ds = r.ds, si = r.si, di = r.di;
  cpu.push_words(words);
  r.bx = op;
  r.ax = 0;
  r.ds = 0;
  cpu.far_call(cpu.vector(KERNEL_VECTOR));
  // The caller drops the arguments: three words move SP up by 6, wrapping within 16 bits.
  r.sp = uint16_t(r.sp + 2 * words.size());
  const uint32_t result = r.ax | (uint32_t(r.dx) << 16);
  r.bp = bp;
  r.ds = ds;
  r.si = si;
  r.di = di;
  return result;
}

}  // namespace

uint32_t call_kernel_words(uint16_t op, std::span<const uint16_t> words) {
  if (words.size() > MAX_KERNEL_WORDS) throw GkBindingError("kernel call with too many arguments");
  return far_call_kernel(*attached().cpu, op, words);
}

void gk_attach(pc::Cpu& cpu, pc::FarPtr scratch, uint16_t size) {
  // The area may end exactly at the segment's end: offset 0x0010 with size 0xFFF0 passes, one byte
  // more throws.
  if (uint32_t(scratch.offset) + size > 0x10000u)
    throw GkBindingError("kernel scratch area runs past the end of its segment");
  binding = KernelBinding{&cpu, scratch, size, 0};
}

void gk_detach() { binding = KernelBinding{}; }

bool kernel_present() {
  const pc::Memory& memory = attached().cpu->memory();
  const pc::FarPtr entry = memory.read_far(pc::vector_address(KERNEL_VECTOR));
  if (entry.is_null()) return false;
  // The signature word sits just below the entry; the subtraction wraps within the segment.
  const pc::FarPtr signature{uint16_t(entry.offset - 2), entry.segment};
  return memory.read16(signature) == KERNEL_SIGNATURE;
}

// Remembers the fill level so the destructor can release this call's records. Nested calls must
// therefore end in reverse order, as scoped objects and temporaries do.
KernelCall::KernelCall(uint16_t op) : op_(op), scratch_mark_(attached().used) {}

KernelCall::~KernelCall() { binding.used = scratch_mark_; }

void KernelCall::push_word(uint16_t value) {
  if (word_count_ == MAX_KERNEL_WORDS) throw GkBindingError("kernel call with too many arguments");
  words_[word_count_++] = value;
}

KernelCall& KernelCall::word(int32_t value) {
  // Keeps the low 16 bits, so both signed values and unsigned ones such as 65535 pass through.
  push_word(uint16_t(value));
  return *this;
}

KernelCall& KernelCall::far(pc::FarPtr p) {
  // Offset first puts it at the lower address, the way a far pointer is stored in PC memory.
  push_word(p.offset);
  push_word(p.segment);
  return *this;
}

KernelCall& KernelCall::text(std::string_view s) {
  const Room room = reserve(uint32_t(s.size()) + 1);
  std::memcpy(room.bytes, s.data(), s.size());
  room.bytes[s.size()] = 0;
  return far(room.at);
}

KernelCall::Room KernelCall::reserve(uint32_t size, void* host, CopyOut copy) {
  KernelBinding& b = attached();
  // Rounds up to an even offset: with 5 bytes used, an 8-byte record starts at 6 and leaves used
  // at 14.
  const uint32_t start = (b.used + 1u) & ~1u;
  // The sum is formed in 32 bits, so an oversized record is caught before used is narrowed to 16.
  if (start + size > b.size)
    throw GkBindingError("kernel call needs " + std::to_string(start + size) +
                         " bytes of scratch, " + std::to_string(b.size) + " available");
  const pc::FarPtr at = b.scratch.plus(int32_t(start));
  uint8_t* const bytes = b.cpu->memory().span(at, size).data();
  b.used = uint16_t(start + size);
  if (copy != nullptr) {
    if (copy_back_count_ == MAX_COPY_BACKS)
      throw GkBindingError("kernel call with too many out-records");
    copy_backs_[copy_back_count_++] = CopyBack{host, at, size, copy};
  }
  return Room{at, bytes};
}

uint32_t KernelCall::run() {
  pc::Cpu& cpu = *attached().cpu;
  // The records stay reserved during the far call, so a KernelCall made meanwhile starts above
  // them.
  const uint32_t result = far_call_kernel(cpu, op_, std::span<const uint16_t>(words_.data(), word_count_));
  for (size_t i = 0; i < copy_back_count_; ++i) {
    const CopyBack& c = copy_backs_[i];
    // The host pointer was stored by out, so the caller's variable must still be alive here.
    c.copy(c.host, cpu.memory().span(c.at, c.size).data());
  }
  return result;
}

}  // namespace vellomatic
