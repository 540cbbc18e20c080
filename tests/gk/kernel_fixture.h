// SPDX-License-Identifier: MIT
#pragma once
// A booted PC with the graphics kernel, and helpers that call kernel
// operations the way the bindings do: argument words pushed, BX = the
// operation, AX = 0, DS = 0, a far call through vector 7Ch, the words
// dropped again.
// The PC has its BIOS and DOS, with drive C in a fresh temporary folder.

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "gk/kernel.h"
#include "gk/ops.h"
#include "pc/dos/dos.h"
#include "pc/machine.h"

namespace gk::testing {

struct KernelFixture : ::testing::Test {
  // With options, the kernel goes into a block the fixture allocates;
  // without, install_kernel allocates its own.
  explicit KernelFixture(std::optional<KernelOptions> options = std::nullopt);
  ~KernelFixture() override;

  pc::Machine machine;
  pc::Memory& mem = machine.memory();
  std::filesystem::path folder;  // drive C

  uint32_t call(Op op, std::initializer_list<uint16_t> words = {});
  uint16_t call16(Op op, std::initializer_list<uint16_t> words = {}) {
    return uint16_t(call(op, words));
  }

  // Memory for records, zero-filled, in a 64 KiB block of the test's own.
  pc::FarPtr alloc(uint16_t bytes);
  pc::FarPtr rect(int l, int t, int r, int b);
  pc::FarPtr string(const std::string& s);
  // A polygon's range record (first and last index) and its vertices.
  struct Polygon {
    pc::FarPtr range, points;
  };
  Polygon polygon(const std::vector<std::pair<int, int>>& vertices);

  void open_screen();
  bool dot(int x, int y) const;
  void set_dot(int x, int y, bool on);
  std::vector<uint8_t> video() const;
  int set_dots() const;  // on the 640 x 200 screen
  // Fills video memory with a fixed irregular pattern.
  void scribble_video(uint32_t seed = 1);
  // Every byte of every row of a bitmap, spare dots past its width included.
  void scribble_bitmap(pc::FarPtr desc, uint32_t seed);
  void push_key(uint16_t key);
  void write_file(const std::string& name, const std::vector<uint8_t>& bytes);

  // An off-screen bitmap descriptor with its own rows, like the program's
  // work bitmap.
  pc::FarPtr offscreen_bitmap(int width, int height);
  pc::FarPtr screen_bitmap();

 private:
  uint16_t dos_alloc(uint16_t paragraphs);

  uint16_t data_segment_ = 0;
  uint16_t next_free_ = 0x0010;
  std::unique_ptr<pc::dos::Dos> dos_;
};

inline uint16_t lo(pc::FarPtr p) { return p.offset; }
inline uint16_t hi(pc::FarPtr p) { return p.segment; }

}  // namespace gk::testing
