// SPDX-License-Identifier: MIT
#pragma once
// vellomatic on a booted PC for the print jobs: jobs started at the text
// mode's next wait, keys typed ahead so that they wait in the BIOS buffer
// for the passes to poll them, pages drawn straight into the page, and the
// expected bytes of passes built from their parts.

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "host/keys/key_names.h"
#include "programs/core/page.h"
#include "programs/print/print_jobs.h"
#include "tests/programs_core/booted/vellomatic_pc.h"

namespace vellomatic::testing {

using Bytes = std::vector<uint8_t>;

class PrintPc : public VellomaticPc {
 public:
  using VellomaticPc::VellomaticPc;

  PrintPc& start() { return VellomaticPc::start(), *this; }
  PrintPc& key(std::string_view chords) { return VellomaticPc::key(chords), *this; }

  // Starts `job` at the next wait of the program. The page is printed as
  // the test left it: the screen is not committed first.
  PrintPc& job(std::function<void()> run) { return then(std::move(run)), *this; }
  // Every key of `chords` at once, before anything reads the first.
  PrintPc& type_ahead(std::string_view chords) {
    std::vector<uint8_t> codes;
    while (!chords.empty()) {
      const size_t blank = chords.find(' ');
      const auto chord = host::parse_chord(chords.substr(0, blank));
      EXPECT_TRUE(chord.has_value());
      for (uint8_t c : host::chord_scan_codes(*chord)) codes.push_back(c);
      chords.remove_prefix(blank == std::string_view::npos ? chords.size() : blank + 1);
    }
    then([this, codes] {
      for (uint8_t c : codes) pc.machine().keyboard().queue(c);
    });
    return *this;
  }
  void set_page_byte(int row, int col, uint8_t value) {
    memory().write8(buffers.page_bitmap.linear() + uint32_t(row * PAGE_ROW_BYTES + col), value);
  }
  const Bytes& printed() { return pc.printed(); }
};

// The bytes of one pass: a spacing command, a bit-image line, the line end.
inline Bytes pass_bytes(std::initializer_list<uint8_t> spacing, uint8_t mode, const Bytes& columns,
                        bool line_feed = true) {
  Bytes out{0x1B};
  for (uint8_t b : spacing) out.push_back(b);
  const size_t n = columns.size();
  for (uint8_t b : {uint8_t(0x1B), mode, uint8_t(n % 256), uint8_t(n / 256)}) out.push_back(b);
  out.insert(out.end(), columns.begin(), columns.end());
  if (line_feed) out.push_back(0x0A);
  out.push_back(0x0D);
  return out;
}

inline void append(Bytes& to, const Bytes& more) { to.insert(to.end(), more.begin(), more.end()); }

inline Bytes repeated(const Bytes& part, int times) {
  Bytes out;
  for (int i = 0; i < times; ++i) append(out, part);
  return out;
}

// CR, ESC "3" 24 (16 on the Gemini 10X) and `feeds` line ends: the feed to
// the end of the sheet.
inline Bytes end_of_page_bytes(int feeds, bool line_feed = true, uint8_t spacing = 24) {
  Bytes out{0x0D, 0x1B, '3', spacing};
  for (int i = 0; i < feeds; ++i) {
    if (line_feed) out.push_back(0x0A);
    out.push_back(0x0D);
  }
  return out;
}

}  // namespace vellomatic::testing
