// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "gk/text/stroked_text.h"
#include "tests/gk_text/text_fixture.h"

namespace gk::text {
namespace {

// Broken and hostile images may draw anything inside the clip rectangle, but
// never a dot outside it and never a byte of memory outside the bitmap.
struct HostileFont : TextFixture {
  // The right and bottom edges belong to the rectangle, hence the <= in the loops over it.
  static constexpr ClipRect CLIP{8, 8, 40, 30};
  // The images are written within this many bytes from FONT on, so the memory comparison leaves
  // that range out.
  static constexpr uint32_t FONT_AREA = 0x10000;
  std::vector<uint8_t> before;

  // Outside the clip every dot starts set and must stay set. Inside is a checkerboard, so modes
  // that depend on the destination meet both values. The copy of memory is taken before any font
  // is loaded.
  HostileFont() {
    paint(std::vector<std::string>(ROWS, std::string(WIDTH, '#')));
    for (int y = CLIP.top; y <= CLIP.bottom; ++y)
      for (int x = CLIP.left; x <= CLIP.right; ++x) surface().set(x, y, (x + y) & 1);
    const auto all = memory->span(0, pc::MEMORY_SIZE);
    before.assign(all.begin(), all.end());
  }

  // Makes 21 draws, three states by seven codes, with the pen inside the clip. Each of the three
  // modes can turn a set dot off: N Replace and I Invert where the source is 0, I Replace where it
  // is 1. That is what lets a stray dot show on the set surround. The last state holds extreme
  // numbers such as 99, -7 and 123457, so the limits are tried on the state as well as on the
  // font.
  void draw_everything(pc::FarPtr font) {
    static const uint8_t codes[] = {0, '.', 'I', 'L', 'X', 127, 255};
    const TextState states[] = {
        {font, 0, 1, 0, 0, 0, 10, 20, N_REPLACE},
        {font, 0xFF, 3, 3, 900, 450, 24, 16, I_INVERT},
        {font, FACE_UNDERLINE | FACE_ITALIC, 99, -7, 123457, -3599, STROKE_SIZE_MAX * 40, 32767,
         I_REPLACE},
    };
    Surface s = surface();
    for (const TextState& st : states)
      for (uint8_t c : codes) draw_char(s, CLIP, st, 20, 20, c);
  }

  // Checks the bitmap dot by dot, then memory byte by byte. The second pass skips the bitmap's
  // rows, since dots inside the clip may change and the first pass has covered the others. Nothing
  // restores memory between draws, so one call at the end covers a whole series.
  void expect_nothing_outside() {
    Surface s = surface();
    for (int y = 0; y < ROWS; ++y)
      for (int x = 0; x < WIDTH; ++x)
        if (!CLIP.contains(x, y)) {
          ASSERT_TRUE(s.get(x, y)) << "dot outside the clip at " << x << ", " << y;
        }
    const uint32_t rows_begin = pc::FarPtr{0, ROWS_SEGMENT}.linear();
    const uint32_t rows_end = rows_begin + uint32_t(ROWS * WIDTH / 8);
    const auto now = memory->span(0, pc::MEMORY_SIZE);
    for (uint32_t a = 0; a < pc::MEMORY_SIZE; ++a) {
      const bool ours = (a >= rows_begin && a < rows_end) ||
                        (a >= FONT.linear() && a < FONT.linear() + FONT_AREA);
      if (!ours) {
        ASSERT_EQ(now[a], before[a]) << "memory changed at " << a;
      }
    }
  }
};

// Edits of a valid image, each one a way an image can lie about itself.
struct Damage {
  const char* name;
  bool stroked;
  std::function<void(std::vector<uint8_t>&)> apply;
  // What font_kind must report after the edit. Where this is still a real kind, the header has
  // passed and drawing itself has to cope with the bad data behind it.
  FontKind kind;
};

// Stores the low byte first, as the images do; at + 1 must lie inside the vector.
void set16(std::vector<uint8_t>& v, size_t at, uint16_t value) {
  v[at] = uint8_t(value);
  v[at + 1] = uint8_t(value >> 8);
}

TEST_F(HostileFont, DamagedImagesStayInside) {
  const Damage cases[] = {
      {"truncated to its header", false, [](auto& v) { v.resize(FONT_HEADER_SIZE); },
       FontKind::Bitmapped},
      {"truncated inside the header", false, [](auto& v) { v.resize(40); }, FontKind::None},
      {"size smaller than the header", false, [](auto& v) { set16(v, 6, 20); }, FontKind::None},
      {"glyph table past the end", false, [](auto& v) { set16(v, 10, 0xFFF0); }, FontKind::None},
      {"advance table past the end", false, [](auto& v) { set16(v, 12, 0xFFFE); }, FontKind::None},
      {"glyph table inside the header", false, [](auto& v) { set16(v, 10, 4); }, FontKind::None},
      {"absurd cell", false, [](auto& v) { set16(v, 86, 0x7FFF), set16(v, 88, 0x7FFF); },
       FontKind::None},
      {"packed entries pointing anywhere", false,
       [](auto& v) {
         v[5] = LAYOUT_PACKED;
         for (size_t i = FONT_HEADER_SIZE; i < v.size(); ++i) v[i] = 0xFF;
       },
       FontKind::Bitmapped},
      {"unknown layout", false, [](auto& v) { v[5] = 9; }, FontKind::None},
      {"stroke offsets past the end", true,
       [](auto& v) {
         for (size_t i = FONT_HEADER_SIZE; i < FONT_HEADER_SIZE + 2 * 43; i += 2) set16(v, i, 0xFFFF);
       },
       FontKind::Stroked},
      {"strokes without an end mark", true,
       [](auto& v) {
         // Starting past the 43 offsets leaves them intact, so they still lead to strokes, which
         // now have no mark to stop at.
         for (size_t i = FONT_HEADER_SIZE + 2 * 43; i < v.size(); ++i)
           if (v[i] == uint8_t(STROKE_MARK)) v[i] = 0x7F;
       },
       FontKind::Stroked},
      {"stroked glyph table past the end", true, [](auto& v) { set16(v, 10, 0xFFFF); },
       FontKind::None},
  };
  for (const Damage& d : cases) {
    auto image = d.stroked ? tiny_stroked_font() : tiny_bitmap_font();
    // A cut image must not be completed by bytes of the case before it. The 40-byte image follows
    // one that is a full header long, whose remaining header bytes could otherwise make it look
    // whole.
    memory->fill(FONT.linear(), FONT_AREA, 0);
    d.apply(image);
    load(image);
    EXPECT_EQ(font_kind(*memory, FONT), d.kind) << d.name;
    // The load check takes only the bytes there are: a cut image is none.
    const bool cut = image.size() < size_t(image[6] | image[7] << 8);
    EXPECT_EQ(check_font(*memory, FONT, uint32_t(image.size())), cut ? FontKind::None : d.kind)
        << d.name;
    draw_everything(FONT);
  }
  expect_nothing_outside();
}

TEST_F(HostileFont, ImageAtTheTopOfMemoryIsNoFont) {
  // Even a caller that skips the font check must be able to draw with such a pointer, so the test
  // draws with it as well.
  const pc::FarPtr top{0x000F, 0xFFFF};  // linear FFFFFh: no room for a header
  EXPECT_EQ(font_kind(*memory, top), FontKind::None);
  EXPECT_TRUE(font_image(*memory, top).empty());
  EXPECT_EQ(font_kind(*memory, pc::FarPtr{}), FontKind::None) << "the null pointer";
  draw_everything(top);
  expect_nothing_outside();
}

// A font load's check: the image must lie whole in the bytes that were read.
TEST_F(HostileFont, CheckedImageMustFitWhatWasRead) {
  // The exact size passes and one byte less fails, which pins the limit to the image's last byte.
  const auto image = tiny_bitmap_font();
  load(image);
  EXPECT_EQ(check_font(*memory, FONT, uint32_t(image.size())), FontKind::Bitmapped);
  EXPECT_EQ(check_font(*memory, FONT, uint32_t(image.size() - 1)), FontKind::None);
  EXPECT_EQ(check_font(*memory, pc::FarPtr{0x000F, 0xFFFF}, 2656), FontKind::None);
  EXPECT_EQ(check_font(*memory, pc::FarPtr{}, 2656), FontKind::None);
}

TEST_F(HostileFont, RandomlyDamagedImagesStayInside) {
  // The fixed seed and the plain use of % give the same damage on every run, so a failure can be
  // repeated.
  std::mt19937 random(1985);
  for (const bool stroked : {false, true}) {
    const auto valid = stroked ? tiny_stroked_font() : tiny_bitmap_font();
    for (int n = 0; n < 300; ++n) {
      auto image = valid;
      const int edits = 1 + int(random() % 4);
      // Edits keep the length and may hit any byte, header included, or the same byte twice. What
      // kind of font results is not predicted; only the bounds are checked.
      for (int e = 0; e < edits; ++e) image[random() % image.size()] = uint8_t(random());
      load(image);
      draw_everything(FONT);
    }
  }
  expect_nothing_outside();
}

}  // namespace
}  // namespace gk::text
