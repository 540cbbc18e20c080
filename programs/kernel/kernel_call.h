// SPDX-License-Identifier: MIT
#pragma once
// One call of the graphics kernel: the argument words, the records copied
// into the scratch area for it, and the far call itself.
//
// The scratch area is used as a stack: a call takes the bytes above those
// of any call still in progress, so a kernel call made while another one is
// running (the critical-error box drawn from inside a directory search)
// never overwrites the records of the outer call.

#include <array>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>

#include "pc/memory.h"

namespace pc {
class Cpu;
}

namespace vellomatic {

// Room for the longest argument list of any operation.
inline constexpr size_t MAX_KERNEL_WORDS = 16;

class KernelCall {
 public:
  explicit KernelCall(uint16_t op);
  ~KernelCall();
  KernelCall(const KernelCall&) = delete;
  KernelCall& operator=(const KernelCall&) = delete;

  KernelCall& word(int32_t value);
  KernelCall& far(pc::FarPtr p);
  // A record only read by the kernel: copied in, its far pointer pushed.
  template <class T>
  KernelCall& in(const T& record) {
    const Room room = reserve(sizeof record);
    std::memcpy(room.bytes, &record, sizeof record);
    return far(room.at);
  }
  // A record the kernel fills: copied in, and back out after the call.
  template <class T>
  KernelCall& out(T& record) {
    const Room room = reserve(sizeof record, &record, [](void* host, const uint8_t* from) {
      std::memcpy(host, from, sizeof(T));
    });
    std::memcpy(room.bytes, &record, sizeof record);
    return far(room.at);
  }
  template <class T>
  KernelCall& array(std::span<const T> records) {
    const Room room = reserve(uint32_t(records.size_bytes()));
    if (!records.empty()) std::memcpy(room.bytes, records.data(), records.size_bytes());
    return far(room.at);
  }
  // A string with its terminating NUL.
  KernelCall& text(std::string_view s);

  // Makes the call; the result is DX:AX.
  uint32_t run();

 private:
  // Copies an out-record of a fixed size back to the host; one for each
  // record type, so that the copy is not a call of memcpy of any size.
  using CopyOut = void (*)(void* host, const uint8_t* from);
  struct CopyBack {
    void* host;
    pc::FarPtr at;
    uint32_t size;
    CopyOut copy;
  };
  // Where a record goes in the scratch area, on a word after those of the
  // calls in progress; with `copy`, it is copied back to `host` after the
  // call.
  struct Room {
    pc::FarPtr at;
    uint8_t* bytes;
  };
  Room reserve(uint32_t size, void* host = nullptr, CopyOut copy = nullptr);

  // Room for the most out-records of any operation; the fills call the
  // kernel for every dot, so a call allocates nothing.
  static constexpr size_t MAX_COPY_BACKS = 4;

  void push_word(uint16_t value);

  uint16_t op_;
  uint16_t scratch_mark_;
  // Only the first word_count_ words and copy_back_count_ records are ever
  // read, so the arrays are left unset: a dot's call does not clear them.
  std::array<uint16_t, MAX_KERNEL_WORDS> words_;
  size_t word_count_ = 0;
  std::array<CopyBack, MAX_COPY_BACKS> copy_backs_;
  size_t copy_back_count_ = 0;
};

// A call whose arguments are all words (no records, nothing to copy back):
// the same far call without the scratch area's bookkeeping. The fills and
// the rotation make one such call for every dot they read or plot.
uint32_t call_kernel_words(uint16_t op, std::span<const uint16_t> words);

// True when vector 7Ch leads to an entry preceded by KERNEL_SIGNATURE.
bool kernel_present();

}  // namespace vellomatic
