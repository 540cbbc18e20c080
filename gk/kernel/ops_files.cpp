// SPDX-License-Identifier: MIT
// Fonts from disk and directory searches, both through DOS (int 21h).

#include <algorithm>

#include "gk/kernel/handlers.h"

namespace gk {

namespace {

constexpr uint8_t DOS = 0x21;
constexpr int NAME_CHARS_MAX = 127;     // without the NUL
constexpr uint16_t SEARCH_ATTRIBUTES = 0x10;  // files and directories
constexpr uint32_t FOUND_RECORD_BYTES = 43;   // what find first/next fills
constexpr uint32_t LISTING_RECORD_BYTES = 44;

// A name DOS may be given: NUL-terminated within NAME_CHARS_MAX characters.
bool is_name(const pc::Memory& m, pc::FarPtr p) {
  for (int i = 0; i <= NAME_CHARS_MAX; ++i)
    if (m.read8(p.plus(i)) == 0) return true;
  return false;
}

pc::Registers& dos_call(Kernel& k, uint16_t ax) {
  k.cpu().regs.ax = ax;
  k.cpu().int_call(DOS);
  return k.cpu().regs;
}

}  // namespace

// Reads the file into the buffer, at most `size` bytes; the bytes read, 0
// when the file cannot be opened.
uint32_t gk_load_font(Kernel& k, const Args& a) {
  const pc::FarPtr name = a.pointer(0), buffer = a.pointer(3);
  const uint16_t size = a.word(5);
  if (!is_name(k.memory(), name)) return 0;
  pc::Registers& r = k.cpu().regs;
  r.ds = name.segment;
  r.dx = name.offset;
  dos_call(k, 0x3D00);  // open for reading
  if (r.carry()) return 0;
  const uint16_t handle = r.ax;
  r.bx = handle;
  r.cx = size;
  r.ds = buffer.segment;
  r.dx = buffer.offset;
  dos_call(k, 0x3F00);
  const uint16_t got = r.carry() ? 0 : r.ax;
  r.bx = handle;
  dos_call(k, 0x3E00);
  return got;
}

// Fills up to `max` 44-byte records (a DOS search record and a zero byte)
// with the entries that match the pattern; returns their number. The
// caller's disk transfer area is put back afterwards.
uint32_t gk_find_files(Kernel& k, const Args& a) {
  const pc::FarPtr pattern = a.pointer(0), listing = a.pointer(3);
  const int max = a.value(5);
  if (max <= 0 || !is_name(k.memory(), pattern)) return 0;
  pc::Registers& r = k.cpu().regs;
  dos_call(k, 0x2F00);
  const pc::FarPtr caller_dta{r.bx, r.es};
  const pc::FarPtr dta = k.at(KERNEL_DTA_OFFSET);
  r.ds = dta.segment;
  r.dx = dta.offset;
  dos_call(k, 0x1A00);

  int count = 0;
  r.ds = pattern.segment;
  r.dx = pattern.offset;
  r.cx = SEARCH_ATTRIBUTES;
  dos_call(k, 0x4E00);
  while (!r.carry() && count < max) {
    const pc::FarPtr record = listing.plus(int32_t(LISTING_RECORD_BYTES * uint32_t(count)));
    for (uint32_t i = 0; i < FOUND_RECORD_BYTES; ++i)
      k.memory().write8(record.plus(int32_t(i)), k.memory().read8(dta.plus(int32_t(i))));
    k.memory().write8(record.plus(int32_t(FOUND_RECORD_BYTES)), 0);
    ++count;
    if (count < max) dos_call(k, 0x4F00);
  }

  r.ds = caller_dta.segment;
  r.dx = caller_dta.offset;
  dos_call(k, 0x1A00);
  return uint32_t(count);
}

}  // namespace gk
