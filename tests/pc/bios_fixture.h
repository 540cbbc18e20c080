// SPDX-License-Identifier: MIT
#pragma once
// A PC with the BIOS installed, on virtual time and without a host, and the
// helpers the BIOS tests share: interrupt calls with registers in and out,
// and scan codes fed through the keyboard device.

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "pc/bios/bios.h"
#include "pc/bios/bios_data.h"
#include "pc/machine.h"

namespace pc {

struct BiosFixture : ::testing::Test {
  Machine machine;
  Cpu& cpu = machine.cpu();
  Memory& mem = machine.memory();

  BiosFixture() { install_bios(machine); }

  // INT n with AX (and BX, CX, DX) loaded; returns the registers after it.
  Registers call(uint8_t n, uint16_t ax, uint16_t bx = 0, uint16_t cx = 0, uint16_t dx = 0) {
    cpu.regs.ax = ax;
    cpu.regs.bx = bx;
    cpu.regs.cx = cx;
    cpu.regs.dx = dx;
    cpu.int_call(n);
    return cpu.regs;
  }

  // Queues raw scan codes; int 09h takes them at the next safe point.
  void feed(const std::vector<uint8_t>& codes) {
    for (uint8_t code : codes) machine.keyboard().queue(code);
    cpu.safe_point();
  }

  // Every key word in the ring, oldest first, read through int 16h.
  std::vector<uint16_t> drain_keys() {
    std::vector<uint16_t> keys;
    for (;;) {
      const Registers r = call(0x16, 0x0100);
      if (r.flag(FLAG_ZERO)) return keys;
      keys.push_back(call(0x16, 0x0000).ax);
    }
  }

  uint8_t bios8(uint16_t offset) const { return mem.read8(bios_data(offset)); }
  uint16_t bios16(uint16_t offset) const { return mem.read16(bios_data(offset)); }
  uint8_t video(uint32_t offset) const { return mem.read8((uint32_t(CGA_SEGMENT) << 4) + offset); }
};

// Make codes of modifiers held around a key: the modifiers go down in
// order, the key is pressed and released, the modifiers come up.
inline std::vector<uint8_t> chord(std::initializer_list<uint8_t> held, uint8_t key) {
  std::vector<uint8_t> codes(held);
  codes.push_back(key);
  codes.push_back(uint8_t(key | SCAN_BREAK_BIT));
  for (auto it = std::rbegin(held); it != std::rend(held); ++it)
    codes.push_back(uint8_t(*it | SCAN_BREAK_BIT));
  return codes;
}

inline std::vector<uint8_t> tap(uint8_t key) { return chord({}, key); }
inline std::vector<uint8_t> down(uint8_t key) { return {key}; }
inline std::vector<uint8_t> up(uint8_t key) { return {uint8_t(key | SCAN_BREAK_BIT)}; }

inline std::vector<uint8_t> operator+(std::vector<uint8_t> a, const std::vector<uint8_t>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

}  // namespace pc
