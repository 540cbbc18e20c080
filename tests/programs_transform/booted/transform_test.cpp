// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <functional>

#include "programs/print/selection_rect.h"
#include "programs/transform/page_transforms.h"
#include "tests/programs_transform/booted/transform_pc.h"

namespace vellomatic {
namespace {

using testing::all_lines;
using testing::fill_page;
using testing::pattern_byte;
using testing::VellomaticPc;
using testing::whole_page;

// Checks the transforms of the page, the screen window and an icon rectangle by filling the page
// with a known pattern, sending the menu keys and comparing the result byte by byte. Each test
// queues keys and then-steps on a VellomaticPc, and run_to_exit() comes last. A step takes its
// snapshot or makes its checks at its place among the keys, so the vectors it captures by
// reference are declared ahead of the chain. Expected bytes come either from pattern_byte() or
// from a snapshot taken before the transform.
constexpr int LINE = SCREEN_LINE_BYTES;

// The byte at (row, col) of a page after a transform of the pattern.
using PageRule = std::function<uint8_t(int row, int col)>;

TEST(page_transforms, EachMapsThePatternAndTwiceGivesThePageBack) {
  // Each rule gives the byte expected at (r, c) from the untouched pattern: inverted, taken from
  // the row mirrored top to bottom, or taken from the mirrored column with its bits reversed as
  // well.
  const struct {
    const char* key;
    PageRule rule;
  } cases[] = {
      {"F2", [](int r, int c) { return uint8_t(~pattern_byte(r, c)); }},
      {"F3", [](int r, int c) { return pattern_byte(PAGE_ROWS - 1 - r, c); }},
      {"F4", [](int r, int c) { return reverse_bits(pattern_byte(r, PAGE_ROW_BYTES - 1 - c)); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    VellomaticPc v;
    std::vector<uint8_t> original;
    // PgDn puts the window at page row 130, so the check of the redraw below cannot pass by
    // reading the page from its top.
    v.start().key("PgDn").then([&] {
      fill_page(v);
      original = whole_page(v);
    });
    v.key("F5").key(c.key).then([&] {
      // The bytes come back with LINE to a row, counted from column 0, which is why the index
      // below uses LINE and not PAGE_ROW_BYTES.
      const auto page = whole_page(v);
      // Counting the wrong bytes gives one message for each key instead of one for every byte.
      int wrong = 0;
      for (int r = 0; r < PAGE_ROWS; ++r)
        for (int b = 0; b < LINE; ++b)
          wrong += page[size_t(r * LINE + b)] != c.rule(r, b);
      EXPECT_EQ(wrong, 0);
      EXPECT_EQ(v.window_lines(0, WINDOW_ROWS), v.page_rows(130, WINDOW_ROWS, 0))
          << "the window is redrawn from the page";
    });
    // Each of the three transforms undoes itself, so the same key again must restore the snapshot.
    v.key("F5").key(c.key).then([&] { EXPECT_EQ(whole_page(v), original); });
    v.finish().run_to_exit();
  }
}

// A flipped page saved, erased and loaded again flips back to the page it
// started from.
TEST(page_transforms, FlipsSurviveASavedAndReloadedPage) {
  for (const char* key : {"F2", "F3", "F4"}) {
    SCOPED_TRACE(key);
    VellomaticPc v;
    std::vector<uint8_t> original;
    v.start().then([&] {
      fill_page(v);
      original = whole_page(v);
    });
    v.key("F5").key(key).key("Shift+F6").type("FLIPPED.PAG").key("Enter Ctrl+Home F9");
    // Shows that the page is really empty before the load, so that the final match can only come
    // from the saved file.
    v.then([&] { EXPECT_TRUE(v.all_zero(whole_page(v))); });
    v.key("Shift+F2").type("FLIPPED.PAG").key("Enter F5").key(key).then([&] {
      EXPECT_EQ(whole_page(v), original);
    });
    v.finish().run_to_exit();
  }
}

// The horizontal flip takes blank and solid bytes over whole: a row of
// them mirrors like any other.
TEST(page_transforms, HorizontalFlipMirrorsBlankAndSolidBytes) {
  VellomaticPc v;
  v.start().then([&] {
    // Byte 0 is solid and byte 1 has only its rightmost dot set; the rest of the row is blank.
    v.memory().write8(buffers.page_bitmap.linear() + 0, 0xFF);
    v.memory().write8(buffers.page_bitmap.linear() + 1, 0x01);
    page_to_screen();
  });
  v.key("F5 F4").then([&] {
    // In a row of 120 bytes, byte 0 goes to 119 and byte 1 to 118, where 0x01 turns into 0x80.
    // Column 0 receives the blank byte 119.
    EXPECT_EQ(v.page_byte(0, 119), 0xFF);
    EXPECT_EQ(v.page_byte(0, 118), 0x80);
    EXPECT_EQ(v.page_byte(0, 0), 0x00);
  });
  v.finish().run_to_exit();
}

// The screen commands change the 188 window lines and take them into the
// page; the status line stays as it was.
TEST(screen_transforms, ChangeTheWindowLinesOnly) {
  using ScreenRule = std::function<uint8_t(const std::vector<uint8_t>&, int y, int b)>;
  const struct {
    const char* key;
    ScreenRule rule;
  } cases[] = {
      {"F5", [](const auto& s, int y, int b) { return uint8_t(~s[size_t(y * LINE + b)]); }},
      {"F6", [](const auto& s, int y, int b) { return s[size_t((WINDOW_ROWS - 1 - y) * LINE + b)]; }},
      {"F7",
       [](const auto& s, int y, int b) { return reverse_bits(s[size_t(y * LINE + LINE - 1 - b)]); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    VellomaticPc v;
    std::vector<uint8_t> before;
    v.start().then([&] {
      fill_page(v);
      before = all_lines(v);
    });
    v.key("F5").key(c.key).then([&] {
      const auto after = all_lines(v);
      int wrong = 0;
      for (int y = 0; y < WINDOW_ROWS; ++y)
        for (int b = 0; b < LINE; ++b) wrong += after[size_t(y * LINE + b)] != c.rule(before, y, b);
      EXPECT_EQ(wrong, 0);
      EXPECT_TRUE(std::equal(after.begin() + WINDOW_ROWS * LINE, after.end(),
                             before.begin() + WINDOW_ROWS * LINE))
          << "the status line";
      EXPECT_EQ(v.page_rows(0, WINDOW_ROWS, 0), v.window_lines(0, WINDOW_ROWS));
    });
    v.key("F5").key(c.key).then([&] { EXPECT_EQ(all_lines(v), before); });
    v.finish().run_to_exit();
  }
}

// An icon snaps to whole byte columns and line pairs: top 33 starts at line
// 32, right 100 ends with byte column 11 (dots 88..95).
TEST(icon_transforms, InverseSnapsToBytesAndLinePairs) {
  VellomaticPc v;
  std::vector<uint8_t> before;
  v.start().then([&] {
    fill_page(v);
    before = v.window_lines(0, WINDOW_ROWS);
    selection_rects.icon_rect = make_selection_rect(13, 33, 100, 61);
  });
  v.key("F5 F8 Enter").then([&] {
    const auto after = v.window_lines(0, WINDOW_ROWS);
    for (int y = 0; y < WINDOW_ROWS; ++y)
      for (int b = 0; b < LINE; ++b) {
        const bool inside = y >= 32 && y < 60 && b >= 1 && b < 12;
        const uint8_t old = before[size_t(y * LINE + b)];
        ASSERT_EQ(after[size_t(y * LINE + b)], inside ? uint8_t(~old) : old) << y << " " << b;
      }
  });
  v.finish().run_to_exit();
}

TEST(icon_transforms, EscInTheEditorChangesNothingButKeepsTheMovedRectangle) {
  VellomaticPc v;
  std::vector<uint8_t> before;
  v.start().then([&] {
    fill_page(v);
    before = v.window_lines(0, WINDOW_ROWS);
  });
  // No rectangle is preset, so the numbers expected below depend on the one the program starts
  // with.
  v.key("F5 F9 Right Right Down Esc").then([&] {
    EXPECT_EQ(v.window_lines(0, WINDOW_ROWS), before);
    EXPECT_EQ(selection_rects.icon_rect, make_selection_rect(176, 24, 496, 180))
        << "Down stops at bottom 180";
  });
  v.finish().run_to_exit();
}

TEST(icon_transforms, FlipsMirrorTheBlockInsideItsColumnsAndLines) {
  VellomaticPc v;
  std::vector<uint8_t> before;
  v.start().then([&] {
    fill_page(v);
    before = v.window_lines(0, WINDOW_ROWS);
    // The edges already lie on whole bytes and even lines, so no snapping blurs which bytes should
    // move.
    selection_rects.icon_rect = make_selection_rect(16, 10, 48, 20);  // columns 2..5, lines 10..19
  });
  v.key("F5 F9 Enter").then([&] {
    const auto after = v.window_lines(0, WINDOW_ROWS);
    EXPECT_EQ(after[size_t(10 * LINE + 2)], before[size_t(19 * LINE + 2)]);
    EXPECT_EQ(after[size_t(19 * LINE + 5)], before[size_t(10 * LINE + 5)]);
    EXPECT_EQ(after[size_t(10 * LINE + 6)], before[size_t(10 * LINE + 6)]);
    EXPECT_EQ(after[size_t(20 * LINE + 2)], before[size_t(20 * LINE + 2)]);
  });
  v.key("F5 F10 Enter").then([&] {
    const auto after = v.window_lines(0, WINDOW_ROWS);
    EXPECT_EQ(after[size_t(10 * LINE + 2)], reverse_bits(before[size_t(19 * LINE + 5)]));
    EXPECT_EQ(after[size_t(10 * LINE + 1)], before[size_t(10 * LINE + 1)]);
    EXPECT_EQ(v.page_rows(0, WINDOW_ROWS, 0), after);
  });
  v.finish().run_to_exit();
}

}  // namespace
}  // namespace vellomatic
