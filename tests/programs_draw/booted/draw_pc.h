// SPDX-License-Identifier: MIT
#pragma once
// vellomatic in its graphics mode on a booted PC, driven by the mouse and
// the keys as a user would. start() passes the title and the mouse menu and
// presses F1; finish() goes back to the text mode and through the exit box.
// Checks run in then() while the program waits for input.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "programs/core/buffers.h"
#include "programs/draw/graphics_state.h"
#include "tests/programs_core/booted/vellomatic_pc.h"

namespace vellomatic::testing {

class DrawPc : public VellomaticPc {
 public:
  DrawPc& start() {
    VellomaticPc::start().key("F1");
    return *this;
  }
  DrawPc& finish() {
    key("F1");
    VellomaticPc::finish();
    return *this;
  }
  DrawPc& key(std::string_view chords) {
    VellomaticPc::key(chords);
    return *this;
  }
  DrawPc& type(std::string_view text) {
    VellomaticPc::type(text);
    return *this;
  }
  DrawPc& repeat(std::string_view chord, int times) {
    VellomaticPc::repeat(chord, times);
    return *this;
  }
  DrawPc& then(std::function<void()> call) {
    VellomaticPc::then(std::move(call));
    return *this;
  }
  // Lines of the script language: mouse moves, buttons, keys.
  DrawPc& script(std::string_view lines) {
    pc.script(lines);
    return *this;
  }
  DrawPc& move(int x, int y) {
    pc.mouse(x, y);
    return *this;
  }
  DrawPc& click(int x, int y) {
    pc.mouse(x, y).click(host::MouseButton::Left);
    return *this;
  }
  DrawPc& right_click(int x, int y) {
    pc.mouse(x, y).click(host::MouseButton::Right);
    return *this;
  }
  // A left drag through the points, the button down at the first.
  DrawPc& drag(std::initializer_list<std::pair<int, int>> points) {
    bool first = true;
    for (auto [x, y] : points) {
      pc.mouse(x, y);
      if (first) pc.down(host::MouseButton::Left);
      first = false;
    }
    pc.up(host::MouseButton::Left);
    return *this;
  }

  // The whole screen as dots, without the cursor.
  host::ScreenDots dots() {
    gk_hide_cursor();
    host::ScreenDots d = pc.screen();
    gk_show_cursor();
    return d;
  }
  // The drawing area (lines 0..187) without the cursor.
  std::vector<uint8_t> drawing() { return window_lines(0, WINDOW_ROWS); }
  // The whole video memory, and putting it back (with the cursor off).
  std::vector<uint8_t> video() {
    auto v = pc.video();
    return {v.begin(), v.end()};
  }
  // The video memory as the user sees it without the cursor.
  std::vector<uint8_t> clean_video() {
    gk_hide_cursor();
    auto v = video();
    gk_show_cursor();
    return v;
  }
  void set_video(const std::vector<uint8_t>& bytes) {
    auto span = memory().span(uint32_t(pc::CGA_SEGMENT) << 4, uint32_t(bytes.size()));
    std::copy(bytes.begin(), bytes.end(), span.begin());
  }
  int dot_at(int x, int y) { return dot(drawing(), x, y); }
  int count_dots(int left, int top, int right, int bottom) {
    const auto d = drawing();
    int n = 0;
    for (int y = top; y <= bottom; ++y)
      for (int x = left; x <= right; ++x) n += dot(d, x, y);
    return n;
  }

  // True when the screen shows exactly `text` drawn by the kernel with its
  // baseline at (x, y) in the system font (see VellomaticPc::shows).
  bool shows_at(int x, int y, const std::string& text) {
    gk_hide_cursor();
    KernelRect all;
    gk_set_rect(all, 0, 0, 639, 199);
    gk_clip_rect(all);
    gk_set_font(buffers.default_map_font);
    const auto blank = [&] {
      const auto v = video();
      for (int line = y - 5; line <= y; ++line)
        for (int dx = 0; dx < int(8 * text.size()); ++dx) {
          const int px = x + dx;
          const size_t at = size_t((line & 1) * 0x2000 + (line >> 1) * 80 + px / 8);
          if ((v[at] >> (7 - px % 8)) & 1) return false;
        }
      return true;
    };
    gk_set_text_mode(2);
    gk_move_to(int16_t(x), int16_t(y));
    gk_draw_string(text);
    const bool matched = blank();
    gk_move_to(int16_t(x), int16_t(y));
    gk_draw_string(text);
    gk_set_text_mode(0);
    gk_set_rect(all, 0, 0, 639, 187);
    gk_clip_rect(all);
    gk_show_cursor();
    return matched;
  }
  // The tool name in the status line.
  bool shows_tool(const std::string& name) { return shows_at(272, 198, name); }
};

}  // namespace vellomatic::testing
