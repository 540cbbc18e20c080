// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <vector>

#include "gk/raster/lines.h"
#include "tests/gk/kernel_fixture.h"

namespace gk::testing {
namespace {

// The text operations with a recording stand-in for the renderer: it notes
// each character with the pen and the state it was given, and advances by
// a width that depends on the character, turned along the path.
struct TextTest : KernelFixture {
  struct Drawn {
    int x, y;
    uint8_t c;
    text::TextState state;
    ClipRect clip;
  };
  std::vector<Drawn> drawn;

  TextTest()
      : KernelFixture(KernelOptions{[this](Surface&, const ClipRect& clip, const text::TextState& t,
                                           int x, int y, uint8_t c) {
          drawn.push_back(Drawn{x, y, c, t, clip});
          // 'f' moves by a fraction of a dot: (2.6, -0.6), rounded (3, -1).
          if (c == 'f') return text::Advance{3, -1, 666, -154};
          const int w = c - 'A' + 1;
          switch (t.path) {
            case 900: return text::Advance{0, -w};
            case 1800: return text::Advance{-w, 0};
            case 2700: return text::Advance{0, w};
            default: return text::Advance{w, 0};
          }
        }}) {
    open_screen();
  }

  Point pen() {
    const pc::FarPtr x = alloc(2), y = alloc(2);
    call(Op::GET_PEN, {lo(x), hi(x), lo(y), hi(y)});
    return Point{int16_t(mem.read16(x)), int16_t(mem.read16(y))};
  }
};

TEST_F(TextTest, PenAdvancesByEachCharacterAlongThePath) {
  // Widths A 1, B 2, C 3: the pen before each character and after the last.
  struct Case {
    int path;
    Point at[4];
  } cases[] = {{0, {{100, 50}, {101, 50}, {103, 50}, {106, 50}}},
               {900, {{100, 50}, {100, 49}, {100, 47}, {100, 44}}},
               {1800, {{100, 50}, {99, 50}, {97, 50}, {94, 50}}},
               {2700, {{100, 50}, {100, 51}, {100, 53}, {100, 56}}}};
  for (const Case& c : cases) {
    drawn.clear();
    call(Op::SET_TEXT_PATH, {uint16_t(c.path)});
    call(Op::MOVE_TO, {100, 50});
    const pc::FarPtr s = string("ABC");
    call(Op::DRAW_STRING, {lo(s), hi(s), POINTER_MARK});
    ASSERT_EQ(drawn.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ((Point{drawn[i].x, drawn[i].y}), c.at[i]) << c.path;
    EXPECT_EQ(pen(), c.at[3]) << c.path;
  }
}

// Fractional advances add up exactly over a run of characters instead of
// their rounded values; moving the pen starts a new run where it stands.
TEST_F(TextTest, FractionalAdvancesDoNotDriftAlongARun) {
  call(Op::MOVE_TO, {100, 50});
  const pc::FarPtr s = string("ffffffffff");
  call(Op::DRAW_STRING, {lo(s), hi(s), POINTER_MARK});
  EXPECT_EQ(pen(), (Point{126, 44})) << "10 x (2.6, -0.6) from (100, 50), not 10 x (3, -1)";
  call(Op::MOVE_TO, {200, 50});
  call(Op::DRAW_CHAR, {'f'});
  EXPECT_EQ(pen(), (Point{203, 49})) << "a new run after the pen was moved";
}

TEST_F(TextTest, CharStringAndTextDrawTheRightCharacters) {
  const pc::FarPtr s = string("HELLO");
  const pc::FarPtr buffer = string("ABCDEFG");
  struct Case {
    const char* name;
    std::function<void()> draw;
    std::string expected;
  } cases[] = {
      {"char", [&] { call(Op::DRAW_CHAR, {'Q'}); }, "Q"},
      {"string to its NUL", [&] { call(Op::DRAW_STRING, {lo(s), hi(s), POINTER_MARK}); }, "HELLO"},
      {"text from first, count",
       [&] { call(Op::DRAW_TEXT, {lo(buffer), hi(buffer), POINTER_MARK, 2, 3}); }, "CDE"},
      {"text of no characters",
       [&] { call(Op::DRAW_TEXT, {lo(buffer), hi(buffer), POINTER_MARK, 0, 0}); }, ""},
  };
  for (const Case& c : cases) {
    drawn.clear();
    c.draw();
    std::string got;
    for (const Drawn& d : drawn) got += char(d.c);
    EXPECT_EQ(got, c.expected) << c.name;
  }
}

TEST_F(TextTest, AttributesReachTheRenderer) {
  const pc::FarPtr font = alloc(16);
  const pc::FarPtr clip = rect(10, 20, 300, 150);
  call(Op::SET_FONT, {lo(font), hi(font)});
  call(Op::SET_TEXT_FACE, {0x85});
  call(Op::SET_TEXT_MODE, {6});
  call(Op::SET_TEXT_PATH, {450});
  call(Op::SET_TEXT_SLANT, {150});
  call(Op::SET_CHAR_SIZE, {24, 16});
  call(Op::SET_UNDERLINE, {3});
  call(Op::SET_UNDERLINE_GAP, {2});
  call(Op::CLIP_RECT, {lo(clip), hi(clip)});
  call(Op::MOVE_TO, {40, 60});
  call(Op::DRAW_CHAR, {'A'});
  ASSERT_EQ(drawn.size(), 1u);
  const text::TextState& t = drawn[0].state;
  EXPECT_EQ(t.font, font);
  EXPECT_EQ(t.face, 0x85u);
  EXPECT_EQ(t.mode, I_INVERT);
  EXPECT_EQ(t.path, 450);
  EXPECT_EQ(t.slant, 150);
  EXPECT_EQ(t.char_width, 24);
  EXPECT_EQ(t.char_height, 16);
  EXPECT_EQ(t.underline, 3);
  EXPECT_EQ(t.underline_gap, 2);
  EXPECT_EQ(drawn[0].x, 40);
  EXPECT_EQ(drawn[0].y, 60);
  EXPECT_EQ(drawn[0].clip.left, 10);
  EXPECT_EQ(drawn[0].clip.bottom, 150);
}

}  // namespace
}  // namespace gk::testing

namespace gk::testing {
namespace {

// The real renderer with the shipped system font, loaded through the
// kernel: 8 dots a character, and text in N Invert drawn twice vanishes.
using SystemFontTest = KernelFixture;

TEST_F(SystemFontTest, LoadedFontDrawsAndAdvancesEightDots) {
  std::filesystem::copy_file(std::filesystem::path(VELLO_FONTS_DIR) / "SYSTEM08.FNT",
                             folder / "SYSTEM08.FNT");
  open_screen();
  const pc::FarPtr font = alloc(2656), name = string("SYSTEM08.FNT");
  ASSERT_GT(call16(Op::LOAD_FONT, {lo(name), hi(name), POINTER_MARK, lo(font), hi(font), 2656}), 0);
  call(Op::SET_FONT, {lo(font), hi(font)});
  call(Op::SET_TEXT_MODE, {N_INVERT});
  scribble_video(41);
  const auto before = video();
  const pc::FarPtr text = string("HELLO");
  const pc::FarPtr x = alloc(2), y = alloc(2);
  for (int pass = 0; pass < 2; ++pass) {
    call(Op::MOVE_TO, {100, 60});
    call(Op::DRAW_STRING, {lo(text), hi(text), POINTER_MARK});
    call(Op::GET_PEN, {lo(x), hi(x), lo(y), hi(y)});
    EXPECT_EQ(mem.read16(x), 140);
    EXPECT_EQ(mem.read16(y), 60);
    if (pass == 0) {
      EXPECT_TRUE(video() != before) << "the text shows";
    }
  }
  EXPECT_TRUE(video() == before);
}

}  // namespace
}  // namespace gk::testing
