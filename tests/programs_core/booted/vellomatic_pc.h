// SPDX-License-Identifier: MIT
#pragma once
// vellomatic on a booted PC, driven by keys as a user would: the title and
// the mouse menu are passed with start(), the exit box with finish(), and
// the checks run in then() while the program waits for its next key. The
// program's own records are read directly: the test runs in its process.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "host/testing/booted_pc.h"
#include "pc/cpu.h"
#include "programs/core/buffers.h"
#include "programs/core/main.h"
#include "programs/core/menu.h"
#include "programs/core/page.h"
#include "programs/kernel/gk.h"

namespace vellomatic::testing {

class VellomaticPc {
 public:
  explicit VellomaticPc(host::testing::BootOptions options = {}) : pc(std::move(options)) {
    pc.session().dos().register_program("VELLOMATIC", vellomatic_main);
  }

  host::testing::BootedPc pc;

  VellomaticPc& key(std::string_view chords) {
    pc.key(chords);
    return *this;
  }
  VellomaticPc& type(std::string_view text) {
    pc.type(text);
    return *this;
  }
  VellomaticPc& then(std::function<void()> call) {
    pc.then(std::move(call));
    return *this;
  }
  VellomaticPc& repeat(std::string_view chord, int times) {
    for (int i = 0; i < times; ++i) pc.key(chord);
    return *this;
  }

  // Any key leaves the title; ENTER takes the mouse menu's first line.
  VellomaticPc& start() { return key("Space Enter"); }
  VellomaticPc& finish() { return key("Ctrl+End Esc"); }
  // Runs the queued session and expects the program to end by the exit box.
  void run_to_exit() {
    const auto code = pc.run("vellomatic");
    ASSERT_TRUE(code.has_value()) << "the program was still running when the input ran out";
    EXPECT_EQ(*code, 0);
  }

  // Bytes of the page, the screen window and ScreenSave.
  uint8_t page_byte(int row, int col) {
    return memory().read8(buffers.page_bitmap.linear() + uint32_t(row * PAGE_ROW_BYTES + col));
  }
  uint8_t screen_byte(int line, int col) {
    return memory().read8((uint32_t(pc::CGA_SEGMENT) << 4) + uint32_t((line & 1) * 0x2000) +
                          uint32_t((line >> 1) * SCREEN_LINE_BYTES + col));
  }
  // Screen lines as the user sees them without the cursor: it is taken off
  // while they are read (the program waits for a key with it shown).
  std::vector<uint8_t> window_lines(int first, int count) {
    gk_hide_cursor();
    std::vector<uint8_t> out;
    for (int y = first; y < first + count; ++y)
      for (int b = 0; b < SCREEN_LINE_BYTES; ++b) out.push_back(screen_byte(y, b));
    gk_show_cursor();
    return out;
  }
  // A dot of lines read by window_lines from line 0.
  static int dot(const std::vector<uint8_t>& lines, int x, int y) {
    return (lines.at(size_t(y * SCREEN_LINE_BYTES + x / 8)) >> (7 - x % 8)) & 1;
  }
  std::vector<uint8_t> page_rows(int first, int count, int col) {
    std::vector<uint8_t> out;
    for (int r = first; r < first + count; ++r)
      for (int b = 0; b < SCREEN_LINE_BYTES; ++b) out.push_back(page_byte(r, col + b));
    return out;
  }
  std::vector<uint8_t> screen_save_lines() {
    auto s = memory().span(buffers.screen_save.linear(), uint32_t(WINDOW_ROWS * SCREEN_LINE_BYTES));
    return {s.begin(), s.end()};
  }
  bool all_zero(const std::vector<uint8_t>& bytes) {
    for (uint8_t b : bytes)
      if (b) return false;
    return true;
  }
  pc::Memory& memory() { return pc.machine().memory(); }

  // True when the screen holds exactly what the kernel draws for `text` at
  // cell (column, row): drawing the same string again in N Invert clears
  // every dot of its cells (above the reach of the line before's
  // descenders), and drawing it once more puts the screen back.
  bool shows(int column, int row, const std::string& text) {
    const auto cells_blank = [&](const std::vector<uint8_t>& lines) {
      for (int y = CELL_H * row - 5; y <= CELL_H * row; ++y)
        for (size_t i = 0; i < text.size(); ++i)
          if (lines[size_t(y * SCREEN_LINE_BYTES + column) + i] != 0) return false;
      return true;
    };
    if (cells_blank(window_lines(0, WINDOW_ROWS))) return false;
    gk_set_text_mode(2);
    draw_text_at_cell(column, row, text);
    const bool matched = cells_blank(window_lines(0, WINDOW_ROWS));
    draw_text_at_cell(column, row, text);
    gk_set_text_mode(0);
    return matched;
  }
};

}  // namespace vellomatic::testing
