// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "programs/text/text_mode.h"
#include "tests/programs_core/bare_pc.h"

namespace vellomatic {
namespace {

using testing::BarePc;
using testing::page_pattern;

// Checks the copies between page, screen and UNDO copy by calling the routines directly, without
// booting the program or queueing keys. A test fills memory with bytes that depend on their
// position, sets screen_window, calls a copy or dispatch_text_key(), and compares byte by byte.
// The global screen_window selects the part of the page on show, so it has to be set before the
// call. Marker bytes in the status lines show whether a copy runs past the window.
constexpr int STATUS_FIRST_LINE = 188;
constexpr int SCREEN_LINES = 200;

struct PageFixture : ::testing::Test {
  BarePc pc;

  void fill_page() {
    for (int r = 0; r < PAGE_ROWS; ++r)
      for (int c = 0; c < PAGE_ROW_BYTES; ++c) pc.page_byte(r, c) = page_pattern(r, c);
  }
  void fill_status_lines(uint8_t value) {
    for (int y = STATUS_FIRST_LINE; y < SCREEN_LINES; ++y)
      for (int b = 0; b < SCREEN_LINE_BYTES; ++b) pc.screen_byte(y, b) = value;
  }
  void expect_screen_shows_window(const char* what) {
    const ScreenWindow w = screen_window;
    for (int y = 0; y < WINDOW_ROWS; ++y)
      for (int b = 0; b < SCREEN_LINE_BYTES; ++b)
        ASSERT_EQ(pc.screen_byte(y, b), page_pattern(w.window_row + y, w.window_col + b))
            << what << ": line " << y << " byte " << b;
  }
  void expect_status_lines(uint8_t value) {
    for (int y = STATUS_FIRST_LINE; y < SCREEN_LINES; ++y)
      for (int b = 0; b < SCREEN_LINE_BYTES; ++b)
        ASSERT_EQ(pc.screen_byte(y, b), value) << "status line " << y;
  }
};

// The page block straddles the 64 KB boundaries at page rows 34 and 580, so
// every window below crosses at least one of them.
TEST_F(PageFixture, PageToScreenShowsTheWindowAndLeavesTheStatusLine) {
  const ScreenWindow windows[] = {{0, 0}, {130, 0}, {508, 40}, {300, 17}, {500, 1}};
  fill_page();
  // Filled once before the loop, so the marker has to survive all five copies.
  fill_status_lines(0xA5);
  for (const ScreenWindow& w : windows) {
    screen_window = w;
    page_to_screen();
    expect_screen_shows_window("page_to_screen");
    expect_status_lines(0xA5);
  }
}

TEST_F(PageFixture, ScreenToPageWritesOnlyUnderTheWindow) {
  screen_window = {400, 17};
  for (int y = 0; y < SCREEN_LINES; ++y)
    for (int b = 0; b < SCREEN_LINE_BYTES; ++b) pc.screen_byte(y, b) = uint8_t(0x80 | (y + b));
  screen_to_page();
  for (int r = 0; r < PAGE_ROWS; ++r)
    for (int c = 0; c < PAGE_ROW_BYTES; ++c) {
      const int y = r - 400, b = c - 17;
      const bool inside = y >= 0 && y < WINDOW_ROWS && b >= 0 && b < SCREEN_LINE_BYTES;
      ASSERT_EQ(pc.page_byte(r, c), inside ? uint8_t(0x80 | (y + b)) : 0) << r << "," << c;
    }
}

TEST_F(PageFixture, ScreenSaveHoldsTheWindowLinesInDisplayOrder) {
  for (int y = 0; y < SCREEN_LINES; ++y)
    for (int b = 0; b < SCREEN_LINE_BYTES; ++b) pc.screen_byte(y, b) = uint8_t(y ^ b);
  save_screen();
  for (int y = 0; y < WINDOW_ROWS; ++y)
    for (int b = 0; b < SCREEN_LINE_BYTES; ++b) ASSERT_EQ(pc.save_byte(y, b), uint8_t(y ^ b));

  erase_screen();
  // Set after the erase, so that the final check concerns restore_screen() alone.
  fill_status_lines(0x3C);
  restore_screen();
  for (int y = 0; y < WINDOW_ROWS; ++y)
    for (int b = 0; b < SCREEN_LINE_BYTES; ++b) ASSERT_EQ(pc.screen_byte(y, b), uint8_t(y ^ b));
  expect_status_lines(0x3C);
}

TEST_F(PageFixture, SectionKeysStopAtTheSections) {
  // The stops are rows 0, 130, 260, 388 and 508. A key goes to the nearest stop strictly beyond
  // the current row: PgDn from 400 gives 508, PgUp from 389 gives 388. At 508 PgDn stays put.
  struct Case {
    KeyCode key;
    int32_t from, to;
  } cases[] = {
      {KEY_PGDN, 0, 130},   {KEY_PGDN, 130, 260}, {KEY_PGDN, 260, 388}, {KEY_PGDN, 388, 508},
      {KEY_PGDN, 400, 508}, {KEY_PGDN, 508, 508}, {KEY_PGUP, 508, 388}, {KEY_PGUP, 389, 388},
      {KEY_PGUP, 388, 260}, {KEY_PGUP, 131, 130}, {KEY_PGUP, 130, 0},
  };
  fill_page();
  for (const Case& c : cases) {
    screen_window = {c.from, 3};
    page_to_screen();
    dispatch_text_key(c.key);
    EXPECT_EQ(screen_window.window_row, c.to) << std::hex << c.key << std::dec << " from " << c.from;
    EXPECT_EQ(screen_window.window_col, 3);
    expect_screen_shows_window("after the section key");
  }
}

TEST_F(PageFixture, BorderAndOneStepKeysMoveTheWindow) {
  struct Case {
    KeyCode key;
    ScreenWindow from, to;
  } cases[] = {
      {KEY_HOME, {200, 25}, {200, 0}},   {KEY_END, {200, 25}, {200, 40}},
      {KEY_ALT_U, {200, 25}, {199, 25}}, {KEY_ALT_D, {200, 25}, {201, 25}},
      {KEY_ALT_L, {200, 25}, {200, 24}}, {KEY_ALT_R, {200, 25}, {200, 26}},
  };
  fill_page();
  for (const Case& c : cases) {
    screen_window = c.from;
    // A window step first copies the screen into the page, so the screen must already show this
    // window or the step would overwrite the pattern.
    page_to_screen();
    dispatch_text_key(c.key);
    EXPECT_EQ(screen_window.window_row, c.to.window_row) << std::hex << c.key;
    EXPECT_EQ(screen_window.window_col, c.to.window_col) << std::hex << c.key;
    expect_screen_shows_window("after the window key");
    for (int b = 0; b < SCREEN_LINE_BYTES; ++b)
      ASSERT_EQ(pc.save_byte(0, b), pc.screen_byte(0, b)) << "the shift refreshes the UNDO copy";
  }
}

// A step against the page's edge does nothing at all: no copy into the
// page, no redraw, and the UNDO copy stays as it was.
TEST_F(PageFixture, OneStepKeysAtTheEdgesDoNothing) {
  struct Case {
    KeyCode key;
    ScreenWindow at;
  } cases[] = {
      {KEY_ALT_U, {0, 5}}, {KEY_ALT_D, {508, 5}}, {KEY_ALT_L, {100, 0}}, {KEY_ALT_R, {100, 40}}};
  for (const Case& c : cases) {
    screen_window = c.at;
    // The marks sit in different bytes to tell the copies apart: a commit would carry 0xFF into
    // the page, a redraw would replace it on the screen, and a save would overwrite the 0x77.
    for (int y = 0; y < WINDOW_ROWS; ++y) {
      pc.screen_byte(y, 0) = 0xFF;
      pc.save_byte(y, 1) = 0x77;
    }
    const auto page = pc.page_copy();
    const auto undo = pc.screen_save_copy();
    dispatch_text_key(c.key);
    EXPECT_EQ(screen_window.window_row, c.at.window_row) << std::hex << c.key;
    EXPECT_EQ(screen_window.window_col, c.at.window_col) << std::hex << c.key;
    EXPECT_TRUE(pc.page_copy() == page) << std::hex << c.key << ": the page was written";
    EXPECT_TRUE(pc.screen_save_copy() == undo) << std::hex << c.key << ": the UNDO copy changed";
    EXPECT_EQ(pc.screen_byte(10, 0), 0xFF) << "the screen was redrawn";
  }
}

}  // namespace
}  // namespace vellomatic
