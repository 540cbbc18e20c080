// SPDX-License-Identifier: MIT
#pragma once
// A booted PC for the capture program: runs command lines and keeps what
// each one wrote on the console, and reads the vectors, the memory arena
// and the screen files.

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "host/testing/booted_pc.h"
#include "pc/dos/arena.h"
#include "pc/machine.h"
#include "programs/capture/capture_data.h"
#include "programs/isr/find_isr.h"

namespace capture::testing {

struct Ran {
  std::optional<int> code;
  std::string output;  // the console's text, CR dropped
};

class CapturePc {
 public:
  explicit CapturePc(host::testing::BootOptions options = {}) : pc(std::move(options)) {}

  host::testing::BootedPc pc;

  Ran run(const std::string& command_line) {
    const size_t before = pc.console().size();
    Ran ran;
    ran.code = pc.run(command_line);
    for (const char c : pc.console().substr(before))
      if (c != '\r') ran.output += c;
    return ran;
  }

  pc::Machine& machine() { return pc.machine(); }
  pc::FarPtr vector(uint8_t n) { return machine().cpu().vector(n); }
  struct Hooked {
    pc::FarPtr key, tick, idle, ctrl_c;
    friend bool operator==(const Hooked&, const Hooked&) = default;
  };
  Hooked vectors() { return {vector(0x09), vector(0x08), vector(0x28), vector(0x23)}; }

  // The owner of the block behind `vector` with `id`, when there is one.
  std::optional<uint16_t> owner(uint8_t vector, const char* id) {
    pc::FarPtr previous;
    uint16_t psp = 0;
    if (isr::find_isr(machine().cpu(), vector, id, previous, psp) != 0) return std::nullopt;
    return psp;
  }

  // The chain of memory control blocks, walked from the first; empty when
  // it is broken.
  std::vector<pc::dos::ArenaBlock> arena() {
    const pc::Memory& m = machine().memory();
    std::vector<pc::dos::ArenaBlock> out;
    uint32_t segment = pc::ARENA_FIRST_SEGMENT + 1;
    while (segment < pc::ARENA_END_SEGMENT) {
      const uint32_t mcb = (segment - 1) << 4;
      const uint8_t kind = m.read8(mcb);
      if (kind != pc::dos::MCB_MORE && kind != pc::dos::MCB_LAST) return {};
      out.push_back({uint16_t(segment), m.read16(mcb + 3), m.read16(mcb + 1)});
      if (kind == pc::dos::MCB_LAST) return out;
      segment += out.back().paragraphs + 1u;
    }
    return {};
  }
  // Walkable and ending exactly where the arena ends.
  bool arena_whole() {
    const auto blocks = arena();
    return !blocks.empty() &&
           uint32_t(blocks.back().segment) + blocks.back().paragraphs == pc::ARENA_END_SEGMENT;
  }
  // The blocks in use, as (segment, size, owner).
  std::vector<std::tuple<uint16_t, uint16_t, uint16_t>> used_blocks() {
    std::vector<std::tuple<uint16_t, uint16_t, uint16_t>> out;
    for (const auto& b : arena())
      if (b.owner != 0) out.emplace_back(b.segment, b.paragraphs, b.owner);
    return out;
  }
  int blocks_owned_by(uint16_t psp) {
    int n = 0;
    for (const auto& b : arena()) n += b.owner == psp;
    return n;
  }

  // DOS names its files in upper case on the host.
  std::filesystem::path file(const std::string& name) {
    std::string upper = name;
    for (char& ch : upper) ch = char(std::toupper(static_cast<unsigned char>(ch)));
    return pc.drive_c() / upper;
  }
  std::vector<uint8_t> read_file(const std::string& name) {
    std::ifstream in(file(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  std::vector<uint8_t> video_copy() {
    const auto v = pc.video();
    return {v.begin(), v.end()};
  }
};

}  // namespace capture::testing
